/*
 * Moves each stream through three lists, fading in, playing and fading out, all guarded by
 * `mutex`. The main thread adds and removes streams with `play`, `start` and `stop`, and the
 * worker loop in `run` calls `runPass` between sleeps. The sleep waits on a separate mutex and
 * condition variable, so `wake` never contends with a pass over the lists. Volume and mute are
 * atomics, read once at the start of each pass. The destructor stops and joins the worker before
 * it clears the lists and unregisters.
 */
#include "engine/sound/SoundThread.h"

#include "engine/sound/SoundStream.h"
#include "engine/sound/SoundSystem.h"
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>

// Defaults to the platform's steady clock and starts a worker thread.
SoundThread::SoundThread() : SoundThread(Platform::steadyClock())
{
}

SoundThread::SoundThread(const Platform::Clock& clock, Worker workerMode) : clock(clock)
{
    // Registers only when a sound system exists; the destructor unregisters only when
    // `registeredWith` is set.
    if (SoundSystem* system = SoundSystem::instance())
        system->registerThread(*this);
    // The worker starts last, once every member that `run` uses is initialised.
    if (workerMode == Worker::Run)
        worker = std::thread(&SoundThread::run, this);
}

SoundThread::~SoundThread()
{
    // Without the wake the worker could sleep up to 2000 ms before seeing `stopping`; the join
    // must finish before the lists are cleared, so no pass touches a deleted stream.
    stopping = true;
    wake();
    if (worker.joinable())
        worker.join();
    {
        // Streams are destroyed under the lock, because the lock also covers every call into a
        // stream.
        std::lock_guard<std::mutex> lock(mutex);
        playing.clear();
        fadingIn.clear();
        fadingOut.clear();
    }
    if (registeredWith)
        registeredWith->unregisterThread(*this);
}

SoundThread::StreamId SoundThread::play(const std::string& name, bool loop, double fadeIn)
{
    SoundSystem* system = SoundSystem::instance();
    // The stream is opened outside the list lock; with no sound system the id is 0.
    const StreamId id = system ? start(system->openStream(name, loop), fadeIn) : 0;
    // The observer hears failed opens too, with id 0.
    if (observer)
        observer->streamPlayed(*this, id, name, loop, fadeIn);
    return id;
}

SoundThread::StreamId SoundThread::start(std::unique_ptr<SoundStream> stream, double fadeIn)
{
    if (!stream)
        return 0;
    StreamId id;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Incremented before use, so the first id is 1 and 0 keeps meaning none.
        id = ++lastId;
        if (fadeIn > 0.0)
            fadingIn.push_back(Entry{id, std::move(stream), fadeIn, 0.0});
        else
            playing.push_back(Entry{id, std::move(stream), 0.0, 0.0});
    }
    wake();
    return id;
}

void SoundThread::stop(StreamId id, double fadeOut)
{
    // Notified before the lookup, so unknown ids are reported as well.
    if (observer)
        observer->streamStopped(*this, id, fadeOut);
    const bool fade = fadeOut > 0.0;
    bool startedFade = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto inPlaying = find(playing, id);
        if (inPlaying != playing.end())
        {
            if (fade)
            {
                fadingOut.push_back(Entry{id, std::move(inPlaying->stream), fadeOut, 0.0});
                startedFade = true;
            }
            // Without a fade the entry is erased here, which destroys the stream at once under the
            // lock.
            playing.erase(inPlaying);
        }
        else
        {
            auto inFadeIn = find(fadingIn, id);
            if (inFadeIn != fadingIn.end())
            {
                if (fade)
                {
                    // Fade out from the level the fade-in has reached.
                    const double reached = std::min(inFadeIn->elapsed / inFadeIn->duration, 1.0);
                    fadingOut.push_back(Entry{id, std::move(inFadeIn->stream), fadeOut, fadeOut * (1.0 - reached)});
                    startedFade = true;
                }
                fadingIn.erase(inFadeIn);
            }
            else
            {
                auto inFadeOut = find(fadingOut, id);
                if (inFadeOut != fadingOut.end())
                {
                    if (fade)
                    {
                        // Keep the current level and reach silence over the new duration.
                        inFadeOut->elapsed = fadeOut * inFadeOut->elapsed / inFadeOut->duration;
                        inFadeOut->duration = fadeOut;
                    }
                    else
                        fadingOut.erase(inFadeOut);
                }
            }
        }
    }
    // A new fade wakes the worker so it switches to the 20 ms pace straight away.
    if (startedFade)
        wake();
}

bool SoundThread::contains(StreamId id) const
{
    // One locked lookup through `state`.
    return state(id).phase != Phase::None;
}

SoundThread::StreamState SoundThread::state(StreamId id) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto inPlaying = find(playing, id);
    if (inPlaying != playing.end())
        return StreamState{Phase::Playing, 0.0, 0.0};
    auto inFadeIn = find(fadingIn, id);
    if (inFadeIn != fadingIn.end())
        return StreamState{Phase::FadingIn, inFadeIn->duration, inFadeIn->elapsed};
    auto inFadeOut = find(fadingOut, id);
    if (inFadeOut != fadingOut.end())
        return StreamState{Phase::FadingOut, inFadeOut->duration, inFadeOut->elapsed};
    return StreamState{};
}

void SoundThread::setVolume(float volume)
{
    groupVolume = std::clamp(volume, 0.0f, 1.0f);
    wake();
}

void SoundThread::setMuted(bool muted)
{
    isMuted = muted;
    wake();
}

float SoundThread::effectiveVolume() const
{
    // Muting leaves the stored volume alone, so unmuting restores it.
    return isMuted ? 0.0f : groupVolume.load();
}

void SoundThread::wake()
{
    {
        std::lock_guard<std::mutex> lock(wakeMutex);
        // The flag is set under the wake mutex, so a notify that lands between the worker's check
        // and its wait is not lost; if the worker is busy, its next wait returns at once.
        wakePending = true;
    }
    wakeSignal.notify_one();
}

int SoundThread::runPass(double dt)
{
    std::lock_guard<std::mutex> lock(mutex);
    return passLocked(dt);
}

int SoundThread::passLocked(double dt)
{
    // Read once, so every stream in one pass uses the same group level.
    const float groupLevel = effectiveVolume();

    for (auto entry = playing.begin(); entry != playing.end();)
    {
        // A false result means the stream has finished; erasing the entry destroys it.
        if (entry->stream->update(groupLevel))
            ++entry;
        else
            entry = playing.erase(entry);
    }

    // Streams whose fade-in completes join the playing list after it was walked, so they are
    // not fed twice in one pass.
    for (auto entry = fadingIn.begin(); entry != fadingIn.end();)
    {
        entry->elapsed += dt;
        // Example: duration 2 s and elapsed 0.5 s give level 0.25, which is then multiplied by the
        // group level.
        const double level = std::min(entry->elapsed / entry->duration, 1.0);
        if (!entry->stream->update(static_cast<float>(level) * groupLevel))
            entry = fadingIn.erase(entry);
        else if (entry->elapsed >= entry->duration)
        {
            // The finished fade's stream moves over with zeroed timing.
            playing.push_back(Entry{entry->id, std::move(entry->stream), 0.0, 0.0});
            entry = fadingIn.erase(entry);
        }
        else
            ++entry;
    }

    for (auto entry = fadingOut.begin(); entry != fadingOut.end();)
    {
        entry->elapsed += dt;
        const double level = 1.0 - std::min(entry->elapsed / entry->duration, 1.0);
        // The entry is removed when its stream ends or its fade reaches full length; the last
        // update already sent gain 0.
        if (!entry->stream->update(static_cast<float>(level) * groupLevel) || entry->elapsed >= entry->duration)
            entry = fadingOut.erase(entry);
        else
            ++entry;
    }

    // 20 ms during fades keeps the ramps smooth.
    if (!fadingIn.empty() || !fadingOut.empty())
        return 20;
    // Integer division: 0 streams give 2000 ms, 1 gives 1000 ms and 3 give 500 ms.
    return 2000 / static_cast<int>(playing.size() + 1);
}

void SoundThread::run()
{
    // `dt` spans from one pass start to the next, early wake-ups included, so fades follow the
    // clock rather than the planned pause.
    std::int64_t previous = clock.microseconds();
    while (!stopping)
    {
        const std::int64_t now = clock.microseconds();
        const double dt = static_cast<double>(now - previous) * 1e-6;
        previous = now;
        const int pause = runPass(dt);

        std::unique_lock<std::mutex> lock(wakeMutex);
        // Returns at once when a wake is pending; the flag is cleared after either a wake or a
        // timeout.
        wakeSignal.wait_for(lock, std::chrono::milliseconds(pause), [this] { return wakePending; });
        wakePending = false;
    }
}

SoundThread::EntryList::iterator SoundThread::find(EntryList& list, StreamId id)
{
    // A linear search, matching on id only.
    return std::find_if(list.begin(), list.end(), [id](const Entry& entry) { return entry.id == id; });
}

SoundThread::EntryList::const_iterator SoundThread::find(const EntryList& list, StreamId id)
{
    return std::find_if(list.begin(), list.end(), [id](const Entry& entry) { return entry.id == id; });
}
