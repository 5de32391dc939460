/*
 * Switches objects on and off by where they stand relative to the main camera, one batch per
 * frame. RetrieveObjectsFromScene or SetObjects fills the list, StartCulling launches Cull, and
 * Cull passes the live entries of each batch to Examine. The list can be replaced between passes,
 * because Cull reads its size afresh and a start index beyond the end wraps to 0.
 */
#include "game/swarm/CullingController.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routines.h"
#include "game/swarm/Deactivatable.h"

#include <algorithm>
#include <cstddef>

void CullingController::RetrieveObjectsFromScene() {
    list.clear();
    for (Deactivatable* d : engine().sceneManager().FindObjectsOfType<Deactivatable>()) list.emplace_back(d);
}

void CullingController::SetObjects(std::vector<engine::Ref<Deactivatable>> objects) { list = std::move(objects); }

void CullingController::StartCulling() { engine::StartCoroutine(*this, Cull()); }

engine::Routine CullingController::Cull() {
    std::size_t start = 0;  // kept between passes
    for (;;) {
        if (!list.empty()) {
            engine::Camera* cam = engine::Camera::Main(engine());
            if (!cam) throw engine::EngineError("CullingController on '" + gameObject().name() + "' found no main camera");
            // Read once per pass: the cost of a pass is its batch, nothing more.
            const engine::Vector3 cameraPos = cam->transform().position();
            const engine::Vector3 cameraForward = cam->transform().forward();
            // A negative count becomes 0 before the cast, which would otherwise turn it into a
            // huge batch.
            const std::size_t batch = static_cast<std::size_t>(std::max(processPerFrame, 0));
            bool reachedEnd = false;
            for (std::size_t k = 0; k < batch; ++k) {
                std::size_t n = start + k;
                if (n >= list.size()) {
                    // With 50 entries and a batch of 20, passes start at 0, 20 and 40; the third
                    // examines 40 to 49, meets n = 50 and wraps, so the next starts at 0.
                    start = 0;
                    reachedEnd = true;
                    break;
                }
                // Entries whose component is gone stay in the list and are skipped, though they
                // still use up a place in the batch.
                if (Deactivatable* entry = list[n].Get()) Examine(*entry, cameraPos, cameraForward);
            }
            if (!reachedEnd) start += batch;
        }
        // Waiting outside the `if` makes an empty list give up the frame too; otherwise the loop
        // would spin without end.
        co_await engine::WaitForFrame{};
    }
}

void CullingController::Examine(Deactivatable& entry, const engine::Vector3& cameraPos,
                                const engine::Vector3& cameraForward) const {
    engine::GameObject& object = entry.gameObject();
    const engine::Vector3 p = object.transform().position();
    const float distance = glm::distance(p, cameraPos);
    // Only the horizontal offset counts: an object straight above or below is not ahead.
    const float ahead = cameraForward.x * (p.x - cameraPos.x) + cameraForward.z * (p.z - cameraPos.z);
    const float limit = static_cast<float>(maxDistance);
    if (object.activeSelf()) {
        if (ahead <= 0 || distance > limit) object.SetActive(false);
    } else if (ahead > 0 && distance < limit) {
        object.SetActive(true);
    }
}
