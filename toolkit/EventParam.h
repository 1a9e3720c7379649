#pragma once

namespace Halvex::Adapters {

// What a frame passes with a control event: the control that sent it. A binding reads the control's
// state itself; the other queries answer false, since the parameter carries nothing else.
class EventParam
{
public:
    explicit EventParam(const void* senderP) : m_sender(senderP) {}
    virtual ~EventParam() = default;

    virtual bool get(const void*& senderP) const;
    virtual bool get(int& valueP) const;
    virtual bool get(double& valueP) const;

    const void* getSender() const { return m_sender; }

private:
    const void* m_sender;
};

} // namespace Halvex::Adapters
