/*
 * Turns any callable that takes no arguments into a widget listener for one notice. Each template
 * moves the callable in and overrides only its own handler, so every other notice falls back to
 * the base class's empty default.
 */
#pragma once

#include "engine/gui/WidgetEventCallback.h"

#include <utility>

namespace Gui
{
// Listeners that run a callable without arguments on one kind of notice; the notice's own
// arguments are dropped.

template <class F>
class WidgetClickReaction : public WidgetEventCallback
{
public:
    // The callable is moved into the member, so a move-only callable works here.
    explicit WidgetClickReaction(F f) : f(std::move(f)) {}
    void onClick(const Name<Widget>&) override { f(); }

private:
    F f;
};

template <class F>
class WidgetMouseEnterReaction : public WidgetEventCallback
{
public:
    explicit WidgetMouseEnterReaction(F f) : f(std::move(f)) {}
    // The pointer position is dropped, so the callable cannot tell where the pointer entered.
    void onMouseEnter(const Name<Widget>&, int, int) override { f(); }

private:
    F f;
};

template <class F>
class WidgetMouseLeaveReaction : public WidgetEventCallback
{
public:
    explicit WidgetMouseLeaveReaction(F f) : f(std::move(f)) {}
    void onMouseLeave(const Name<Widget>&, int, int) override { f(); }

private:
    F f;
};

template <class F>
class WidgetChangedReaction : public WidgetEventCallback
{
public:
    explicit WidgetChangedReaction(F f) : f(std::move(f)) {}
    void onChanged(const Name<Widget>&) override { f(); }

private:
    F f;
};
}
