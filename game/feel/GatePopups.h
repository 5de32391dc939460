#pragma once
// GatePopups: a short-lived "+10" or "x2" rising from each gate as it fires.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

class MathBallTrigger;

/// Subscribes to every MathBallTrigger's OnActivate; each activation adds a Text child (with a
/// dark shadow) over the gate that rises `rise` design units on screen over `lifetime` seconds
/// (starting `lift` units above the gate's point, clear of the ball count), pops in and fades
/// out, then goes. Growing operations are green, shrinking ones red.
class GatePopups : public engine::Component {
public:
    /// Seconds a popup lives (data: "lifetime").
    float lifetime = 1.1f;
    /// Design units it rises on screen over its life (data: "rise").
    float rise = 120;
    /// Design units above the gate's point on screen where it starts (data: "lift").
    float lift = 150;
    /// World height above the gate's origin of the point it follows (data: "startHeight").
    float startHeight = 1.5f;
    /// Text size in design units (data: "fontSize").
    float fontSize = 64;

    /// The texts of the popups alive now, oldest first.
    std::vector<std::string> Texts() const;

    void Start() override;
    void LateUpdate() override;

private:
    void Rescan();
    void Spawn(const MathBallTrigger& gate);

    struct Popup {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 origin{0};
        float age = 0;
        std::string text;
    };
    std::vector<Popup> popups_;
    std::vector<engine::Ref<MathBallTrigger>> gates_;
    float rescanIn_ = 0;
};
