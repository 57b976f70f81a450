#pragma once
// The one application object and its three handlers: launch (persisted
// defaults, analytics tracker, tall-screen layout, display settings, the
// first scene), going to the background and coming back.

class AppDelegate {
public:
    // The object the native start entry made; null before it ran.
    static AppDelegate* getInstance();

    // Once per process, on the main thread, before the first frame. True.
    bool onLaunchFinished();
    // Pauses the director and the effects and mutes both channels.
    void onEnterBackground();
    // Resumes the director and the effects; both channels back at 1.0.
    void onEnterForeground();

    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

private:
    friend void nativeStartEntry(void* environment);
    friend void destroyApplicationForTests();
    AppDelegate() = default;
};

// What the library-load hook calls: one "main" log line, then the
// application object (once; later calls keep the first). The argument (the
// loading thread's native environment) is ignored.
void nativeStartEntry(void* environment);

// Drops the application object and empties the skeleton cache, so a test
// can start a process afresh.
void destroyApplicationForTests();

class SkeletonDataCache;
// The game's skeleton-data cache over the `mydata` slots; launch installs it
// as the loader of every skeleton node.
SkeletonDataCache& gameSkeletonCache();

// The analytics property handed to the host at launch (a build setting).
const char* analyticsPropertyId();
