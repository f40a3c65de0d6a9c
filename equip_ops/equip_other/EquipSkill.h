// The equipment-skill cursor: a tool picked in the bag (scissors or rubbings)
// waiting to be applied to equipment that carries a skill. The equipment
// tools module makes it at its start and deletes it at its stop; while it
// lives it is the one instance its singleton names.
#pragma once

#include "kernel.h"

class CEquipSkill : public CSingleton<CEquipSkill> {
public:
    enum class Mode : int { Normal = 0, Scissors = 1, Rubbings = 2 };

    CEquipSkill() = default;
    virtual ~CEquipSkill() = default;
    CEquipSkill(const CEquipSkill&) = delete;
    CEquipSkill& operator=(const CEquipSkill&) = delete;

    // Armed in `mode` with the tool of the bag cell (container, index).
    void Arm(Mode mode, int container, int index) {
        armed = true;
        this->mode = mode;
        toolContainer = container;
        toolIndex = index;
        toolPage = -1;
    }
    // Disarmed: every field back to its rest.
    void Disarm() {
        armed = false;
        mode = Mode::Normal;
        reserved = 0;
        toolContainer = toolIndex = toolPage = -1;
    }
    // The cursor of the mode ("Normal", "ArmSkillScissors", "ArmSkillRubbings").
    const char* CursorName() const;

    bool armed = false;
    Mode mode = Mode::Normal;
    int reserved = 0;
    int toolContainer = -1;
    int toolIndex = -1;
    int toolPage = -1;
};
