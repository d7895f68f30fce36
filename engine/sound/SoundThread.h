#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform
{
class Clock;
}

class SoundStream;
class SoundSystem;

// A volume group with its own worker thread. Its volume and mute flag scale every sound of the
// group; it owns the streams started through it and feeds and fades them on the worker. The lists
// of streams live under one mutex; the worker runs one pass every 20 ms while a fade runs, else
// every 2000 / (playing streams + 1) ms, and any change from the main thread wakes it early.
class SoundThread
{
public:
    // Names a stream of this thread; 0 names none. Ids are never reused, so a handle kept after
    // its stream ended can never reach a newer stream.
    typedef std::uint64_t StreamId;

    enum class Worker
    {
        Run,  // start the worker thread (the game's groups)
        None, // passes run only through `runPass` (tools and tests that drive time themselves)
    };

    enum class Phase
    {
        None,
        FadingIn,
        Playing,
        FadingOut,
    };

    // Where a stream stands; duration and elapsed are meaningful while it fades.
    struct StreamState
    {
        Phase phase = Phase::None;
        double duration = 0.0;
        double elapsed = 0.0;
    };

    // Hears each stream asked to start or stop through the thread, on the thread that asks. Tests
    // listen here; the game sets none.
    class Observer
    {
    public:
        // `id` is 0 when the stream could not be opened.
        virtual void streamPlayed(const SoundThread& thread, StreamId id, const std::string& name, bool loop,
                                  double fadeIn) = 0;
        virtual void streamStopped(const SoundThread& thread, StreamId id, double fadeOut) = 0;

    protected:
        ~Observer() = default;
    };

    // The clock measures the time between passes; it must outlive the thread.
    explicit SoundThread(const Platform::Clock& clock, Worker worker = Worker::Run);
    SoundThread();
    virtual ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // The per-frame hook the frame loop calls for every registered thread.
    virtual void update() {}

    // Opens the named stream (before taking the lock) and starts it, fading in over `fadeIn`
    // seconds when that is above 0. 0 when the stream cannot be opened.
    StreamId play(const std::string& name, bool loop, double fadeIn);
    // Takes ownership of an already opened stream and starts it like `play`.
    StreamId start(std::unique_ptr<SoundStream> stream, double fadeIn);
    // Stops the stream at once (fadeOut <= 0) or fades it out from its current level over fadeOut
    // seconds. Unknown ids are ignored.
    void stop(StreamId stream, double fadeOut);
    bool contains(StreamId stream) const;
    // Null stops the observing; the observer must outlive its use here.
    void setObserver(Observer* listener) { observer = listener; }
    StreamState state(StreamId stream) const;

    // Stored clamped to [0, 1].
    void setVolume(float volume);
    float volume() const { return groupVolume.load(); }
    void setMuted(bool muted);
    bool muted() const { return isMuted.load(); }
    // 0 while muted, else the volume.
    float effectiveVolume() const;

    // Ends the worker's current sleep, or its next one when it is busy: no request is lost.
    void wake();

    // One pass over the lists, `dt` seconds after the previous one: feeds the playing streams,
    // advances the fades and deletes what has finished. Returns the pause before the next pass
    // in whole milliseconds.
    int runPass(double dt);

private:
    friend class SoundSystem;

    struct Entry
    {
        StreamId id;
        std::unique_ptr<SoundStream> stream;
        double duration;
        double elapsed;
    };
    typedef std::vector<Entry> EntryList;

    void run();
    int passLocked(double dt);
    static EntryList::iterator find(EntryList& list, StreamId id);
    static EntryList::const_iterator find(const EntryList& list, StreamId id);

    const Platform::Clock& clock;

    mutable std::mutex mutex; // guards the lists and every call into their streams
    EntryList playing;
    EntryList fadingIn;
    EntryList fadingOut;
    StreamId lastId = 0;

    std::atomic<float> groupVolume{1.0f};
    std::atomic<bool> isMuted{false};
    std::atomic<bool> stopping{false};

    std::mutex wakeMutex;
    std::condition_variable wakeSignal;
    bool wakePending = false;

    Observer* observer = nullptr;

    SoundSystem* registeredWith = nullptr;
    std::list<SoundThread*>::iterator registration;

    std::thread worker;
};
