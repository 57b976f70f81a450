#pragma once
// Typed values under text keys, kept across runs in one JSON file in the
// writable directory. Missing keys read as false, 0, 0.0 and "". Values live
// in memory; flush() writes them out by replacing the file atomically, so a
// crash at any moment leaves the old file or the new one, whole.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class KeyValueStore {
public:
    // The game's store: "store.json" in the writable directory at first use.
    static KeyValueStore& getInstance();

    // A store kept in `filePath` (tests); the file is read now.
    explicit KeyValueStore(std::string filePath);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Writes the values out when something changed since the last flush;
    // false when the write failed (the values stay in memory). A failure is
    // logged once; the same failure again is only counted.
    bool flush();
    bool isDirty() const { return _dirty; }
    // How many times the file was actually written (tests).
    int writeCount() const { return _writes; }
    // Flushes that had something to write, those that failed, and why the
    // last one failed: what a run reports at its end.
    int flushCount() const { return _flushes; }
    int failedFlushCount() const { return _failedFlushes; }
    const std::string& lastFailure() const { return _lastFailure; }

    // Called on every set with the key and the value as text, e.g. for a
    // trace line "store <key> = <value>".
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueText)>;
    void setWriteObserver(WriteObserver observer) { _observer = std::move(observer); }

    // Point the store at another file and read it (e.g. --data-dir given
    // after first use). Unflushed values are dropped. An empty path keeps
    // the values in memory only: every flush fails.
    void open(const std::string& filePath);
    const std::string& getFilePath() const { return _path; }

    static constexpr const char* kFileName = "store.json";

private:
    struct Values;
    void load();
    void committed(const std::string& key, const std::string& valueText, bool changed);
    bool failed(const std::string& line);
    std::string _path;
    std::unique_ptr<Values> _values;
    bool _dirty = false;
    int _writes = 0;
    int _flushes = 0;
    int _failedFlushes = 0;
    std::string _lastFailure;
    std::string _reportedFailure;  // logged, and not since followed by a good flush
    WriteObserver _observer;
};

}  // namespace engine
