#pragma once

#include "engine/core/CallbackSystem.h"
#include "engine/core/GetTextExtUpdateCallback.h"
#include "engine/core/ResourceUpdateCallback.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

// The message catalogue: a GNU gettext ".mo" file (little-endian, revision 0) mapping narrow message ids
// to translations, which are UTF-8 in the file and kept as wide text. Player-visible texts pass through
// `expandText`, which replaces every id written between two percent signs by its translation.
//
// The file is outside input: every count, offset and length is checked against its size, and a catalogue
// that fails any check is rejected whole (the catalogue stays empty and every id is shown as itself). The
// empty id never translates: a GNU catalogue stores its header under it, which is no text for the player.
class GetTextExt : private boost::noncopyable
{
public:
    // Re-reads the catalogue when told its file changed.
    class UpdateFileListener : public ResourceUpdateCallback
    {
    public:
        explicit UpdateFileListener(GetTextExt& catalogue) : catalogue(catalogue) {}
        void reloadFile(const std::string& path) override;

    private:
        GetTextExt& catalogue;
    };

    // The game's one catalogue, built on first use.
    static GetTextExt& instance();

    GetTextExt();
    ~GetTextExt();

    // Replaces the catalogue with the file at `path` in the mounted tree and tells the listeners; a
    // missing or malformed file leaves it empty and tells nobody. Returns whether the file was taken.
    bool load(const std::string& path);

    // The translation of `id` after every backslash-'n' pair in it became a newline; without one, that
    // id itself, widened.
    std::wstring translate(const std::string& id) const;

    // `text` widened, each "%id%" span replaced by the translation of id; an unmatched '%' stays.
    std::wstring expandText(const std::string& text) const;

    // Appends every character of every translation that `characters` does not hold yet.
    void collectCharacters(std::wstring& characters) const;

    CallbackSystem<GetTextExtUpdateCallback>& updateListeners() { return listeners; }

private:
    bool parse(const char* data, std::size_t size);

    std::unique_ptr<UpdateFileListener> fileListener;
    std::map<std::string, std::wstring> translations;
    CallbackSystem<GetTextExtUpdateCallback> listeners;
};
