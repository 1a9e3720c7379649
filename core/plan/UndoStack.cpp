#include "core/plan/UndoStack.h"

namespace Halvex::Diving {

UndoStack::~UndoStack() = default;

void UndoStack::push(UndoOperation* stepP)
{
    std::unique_ptr<UndoOperation> step(stepP);
    // A step offered while a swap runs records the undo or redo itself; storing it would also drop the
    // redo steps, the running one among them.
    if (!step || m_busy) {
        return;
    }
    m_operations.resize(m_position);
    m_operations.push_back(std::move(step));
    m_position = static_cast<std::uint32_t>(m_operations.size());
    if (m_operations.size() > MAX_STEPS) {
        m_operations.erase(m_operations.begin());
        --m_position;
    }
    getPublisher().notify(*this);
}

void UndoStack::undo()
{
    if (!canUndo() || m_busy) {
        return;
    }
    --m_position;
    runSwap(*m_operations[m_position]);
    getPublisher().notify(*this);
}

void UndoStack::redo()
{
    if (!canRedo() || m_busy) {
        return;
    }
    UndoOperation& step = *m_operations[m_position];
    ++m_position;
    runSwap(step);
    getPublisher().notify(*this);
}

void UndoStack::runSwap(UndoOperation& stepP)
{
    // Cleared also when swap throws, or the stack would refuse every later step.
    struct BusyGuard
    {
        bool& busy;
        explicit BusyGuard(bool& busyP) : busy(busyP) { busy = true; }
        ~BusyGuard() { busy = false; }
    } guard(m_busy);
    stepP.swap();
}

SwToolkit::TPublisher<const UndoStack&>& UndoStack::getPublisher()
{
    static SwToolkit::TPublisher<const UndoStack&> publisher;
    return publisher;
}

} // namespace Halvex::Diving
