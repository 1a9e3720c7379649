#pragma once

#include "core/plan/UndoOperation.h"
#include "toolkit/TPublisher.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Halvex::Diving {

// The bounded undo history of one dive plan. Steps before the position can be undone, the rest redone.
// Every push, undo and redo publishes the stack on the publisher that all stacks share.
class UndoStack
{
public:
    static constexpr std::size_t MAX_STEPS = 15;

    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;
    ~UndoStack();

    // Takes ownership. Drops the steps that could be redone and, past MAX_STEPS, the oldest one. A step
    // pushed while a swap runs is deleted.
    void push(UndoOperation* stepP);
    void undo();
    void redo();

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_operations.size() > m_position; }
    // True while a step's swap runs.
    bool isBusy() const { return m_busy; }

    std::size_t getCount() const { return m_operations.size(); }
    std::uint32_t getPosition() const { return m_position; }

    static SwToolkit::TPublisher<const UndoStack&>& getPublisher();

private:
    void runSwap(UndoOperation& stepP);

    std::vector<std::unique_ptr<UndoOperation>> m_operations;
    bool m_busy = false;
    std::uint32_t m_position = 0;
};

} // namespace Halvex::Diving
