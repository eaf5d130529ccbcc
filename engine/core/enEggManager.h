// The entity manager: owns the entities and runs the world update; its frozen flag pauses the game.
#pragma once

class enEggManager {
public:
    static enEggManager& instance();

    bool frozen() const { return m_frozen; }
    void setFrozen(bool frozen) { m_frozen = frozen; }

private:
    bool m_frozen = false;
};
