#pragma once
// A timed action that plays a sound effect for exactly its duration: it
// starts the effect when it starts and stops it when it stops (its duration
// has passed, or the sequence holding it moved on). Removed early (stopped
// by tag, all actions of its node stopped, its scene cleaned up), it is
// dropped without its stop, so the effect plays on.

#include <string>

#include "engine/ActionInterval.h"

class SoundAction : public engine::ActionInterval {
public:
    // `loop` not 0: the effect loops. Null when the initialisation fails.
    static SoundAction* create(const std::string& file, float duration, int loop);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    virtual const std::string& getFileName() const;
    // The effect's identifier, 0 until the action starts.
    virtual unsigned int getID() const;
    // The loop flag.
    virtual int getIDD() const;
    virtual bool init(const std::string& file, float duration, int loop);

protected:
    SoundAction() = default;
    std::string _fileName;
    unsigned int _effectId = 0;
    int _loop = 0;
};
