#pragma once
// RoutineScheduler: owns the frames of started routines and resumes them at their frame steps.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Engine;
struct TypeInfo;

/// The routines of one engine, in start order. Resumption passes walk the list without
/// allocating; finished entries are compacted away after each pass. Main thread only.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    /// Destroys every frame without resuming it.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `owner` and runs it synchronously up to its first wait (a failure in
    /// that first run is logged, as in any later step). ArgumentNull for an empty routine;
    /// InvalidOperation when the owner's object is not active in the hierarchy.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Stops a routine: its frame is destroyed without resuming, and routines awaiting it go on.
    /// A routine that stops itself ends at its next wait. Nothing for an ended or empty handle.
    void Stop(RoutineHandle handle);
    /// Stops every routine started on `owner`.
    void StopAll(const Component& owner);
    /// True while the routine has not ended.
    bool IsRunning(RoutineHandle handle) const;
    /// Number of routines that have not ended.
    std::size_t RunningCount() const;

    /// Frame step 6: resumes frame and seconds waits that are due; ends routines whose
    /// component is gone or whose object is inactive.
    void ResumeFrameWaits(Engine& engine);
    /// Frame step 9: resumes end-of-frame waits registered before this step began.
    void ResumeEndOfFrameWaits(Engine& engine);
    /// Destroys every routine frame without resuming any (shutdown).
    void Clear();

    /// For the routine promise: the frame count and step used to place a new wait.
    void PlaceWait(RoutineWait& wait) const;
    /// For the routine promise: starts `child` on the owner of routine `parentId`.
    RoutineHandle StartChild(std::uint64_t parentId, Routine child);

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle frame;          // empty once ended
        Ref<Component> owner;
        std::uint32_t deactivations = 0;  // the owner object's count when the routine started
        const TypeInfo* type = nullptr;  // the owner's type, for reports after it is gone
        bool running = false;            // inside resume() right now
        bool stopRequested = false;
    };

    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    std::size_t IndexOf(std::uint64_t id) const;
    static bool OwnerLive(const Entry& e);
    void Resume(std::size_t index);
    void Finish(std::size_t index);
    void Report(const Entry& e, const std::exception_ptr& error) const;
    void ResumeWaitersOf(std::uint64_t id);
    void Compact();

    std::vector<Entry> entries_;  // sorted by id: ids grow and compaction keeps order
    Engine* engine_ = nullptr;    // the engine whose frames place waits; it outlives its modules
    int depth_ = 0;               // passes and resumes under way; compaction waits for 0
    bool inEndOfFrame_ = false;
    bool clearing_ = false;
    std::size_t ended_ = 0;       // ended entries not yet compacted
};

} // namespace engine
