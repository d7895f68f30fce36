#include "game/screens/dialog/DialogCloseCallback.h"

#include <map>

namespace
{
// The living listeners with their links. A new listener at the address of a destroyed one has another
// link, so a request made for the old one never reaches it.
std::map<const DialogCloseCallback*, std::uint64_t>& liveCallbacks()
{
    static std::map<const DialogCloseCallback*, std::uint64_t> callbacks;
    return callbacks;
}

std::uint64_t nextLink()
{
    static std::uint64_t last = 0;
    return ++last;
}
}

DialogCloseCallback::DialogCloseCallback() : link(nextLink())
{
    liveCallbacks()[this] = link;
}

DialogCloseCallback::DialogCloseCallback(const DialogCloseCallback&) : DialogCloseCallback()
{
}

DialogCloseCallback& DialogCloseCallback::operator=(const DialogCloseCallback&)
{
    return *this;
}

DialogCloseCallback::~DialogCloseCallback()
{
    liveCallbacks().erase(this);
}

DialogCloseCallback* DialogCloseCallback::find(DialogCloseCallback* callback, std::uint64_t link)
{
    if (!callback)
        return nullptr;
    const auto found = liveCallbacks().find(callback);
    return found != liveCallbacks().end() && found->second == link ? callback : nullptr;
}
