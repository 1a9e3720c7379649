#pragma once

namespace Halvex::ModelToolkit {

// The inner model of a pluggable model: held, observed and, when owned, deleted on release.
// I is the inner model's interface, O the observer type it attaches.
template <class I, class O>
class TModelPlug
{
public:
    explicit TModelPlug(O* observerP) : m_observer(observerP) {}
    TModelPlug(const TModelPlug&) = delete;
    TModelPlug& operator=(const TModelPlug&) = delete;
    ~TModelPlug() { release(); }

    I* get() const { return m_model; }

    // Plugging in the model already held only takes the new flag: it must not be deleted under its
    // new holder.
    void plug(I* modelP, bool ownedP)
    {
        if (modelP != m_model) {
            release();
            m_model = modelP;
            if (m_model != nullptr) {
                m_model->attach(m_observer);
            }
        }
        m_owned = ownedP;
    }

private:
    void release()
    {
        if (m_model == nullptr) {
            return;
        }
        if (m_owned) {
            delete m_model;
        } else {
            m_model->detach(m_observer);
        }
        m_model = nullptr;
    }

    O* m_observer;
    I* m_model = nullptr;
    bool m_owned = false;
};

} // namespace Halvex::ModelToolkit
