/*
 * Keeps a map from class path, method name and signature to a callable, and runs that callable
 * when the game asks for it by the same three strings. One mutex guards each access to the map,
 * but a call runs on a copy taken under the lock. Tagged log lines are formatted here too.
 */
#include "App/HostRegistry.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/Log.h"

HostRegistry& HostRegistry::getInstance() {
    static HostRegistry registry;
    return registry;
}

void HostRegistry::registerMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature, Method method) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!method) {
        _methods.erase(Key{classPath, name, signature});
        return;
    }
    _methods[Key{classPath, name, signature}] = std::move(method);
}

void HostRegistry::unregisterMethod(const std::string& classPath, const std::string& name,
                                    const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.erase(Key{classPath, name, signature});
}

bool HostRegistry::hasMethod(const std::string& classPath, const std::string& name,
                             const std::string& signature) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _methods.count(Key{classPath, name, signature}) != 0;
}

void HostRegistry::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.clear();
}

bool HostRegistry::callStaticVoid(const std::string& classPath, const std::string& name,
                                  const std::string& signature, const std::string* argument) const {
    // Copied out so that the lock is free during the call: a method that registers or calls again
    // would otherwise lock a non-recursive mutex twice. The copy also stays valid if another
    // thread removes the entry meanwhile.
    Method method;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _methods.find(Key{classPath, name, signature});
        if (it == _methods.end()) return false;
        method = it->second;
    }
    // The host gets its own copy of the text, dropped after the call.
    if (argument) {
        const std::string hostString = *argument;
        method(&hostString);
    } else {
        method(nullptr);
    }
    return true;
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf uses up the list it is given, so the measuring pass gets a copy and args is left
    // for the writing pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // The extra byte takes the terminator: a text of 5 characters needs 6, and 5 are kept.
        std::vector<char> buffer(size_t(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), size_t(n));
    }
    va_end(args);
    engine::logLine(std::string(tag ? tag : "") + ": " + text);
}
