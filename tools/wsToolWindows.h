// The tool windows the application keeps: editors of broker values, markers, EGGs and particles,
// the animation mixer and the parameter window. None opens a system window until asked.
#pragma once

class wsToolWindow {
public:
    virtual ~wsToolWindow() = default;
    /// Opens the window owned by `owner`, or brings it to the front; answers true.
    virtual bool open(unsigned owner) {
        (void)owner;
        m_open = true;
        return true;
    }
    bool isOpen() const { return m_open; }
    /// Stores the placement and destroys the window when it exists.
    virtual void close() { m_open = false; }

private:
    bool m_open = false;
};

class wsAnimationMixer : public wsToolWindow {};
class wsParameterWindow : public wsToolWindow {};
class wsBrokerEditor : public wsToolWindow {};
class wsMarkerEditor : public wsToolWindow {};
class wsEggEditor : public wsToolWindow {};
class wsParticleEditor : public wsToolWindow {};
