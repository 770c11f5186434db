#pragma once

#include "platform/scene/Component.h"

namespace vokri::VelmoraCommon {

/// The base of components that act once `fLife` seconds of real time have passed since their first frame.
class Lifetime : public engine::Component {
public:
    static void Describe(engine::Type<Lifetime>& type);

    float fLife = 0;

protected:
    void OnFirstFrame() override { Restart(); }
    void OnFrame() override;

    void Restart();
    virtual void Expire() = 0;

private:
    float fTimer = 0;  ///< The real time at which the life began.
};

/// Destroys its object at the end of its life.
class AutoDestroy : public Lifetime {
protected:
    void Expire() override;
};

/// Hides its object at the end of its life, and switches itself off.
class AutoDisappear : public Lifetime {
public:
    static void Describe(engine::Type<AutoDisappear>& type);

    /// Begins a new life and switches the component off. The time until it is switched on again counts too.
    void Rest();

protected:
    void Expire() override;
};

}  // namespace vokri::VelmoraCommon
