#pragma once

#include "toolkit/StringConversion.h"
#include "toolkit/TSelectionModelAbs.h"

namespace Halvex::ModelToolkit {

// Forwards to a replaceable inner selection model (often a number picker it owns) and re-publishes its
// events with itself as the source.
template <class M = SwToolkit::NullType>
class TPluggableSelectionModel : public TSelectionModelAbs<M>,
                                 public SwToolkit::IObserver<const ISelectionModel::Event&>
{
public:
    using Event = ISelectionModel::Event;

    explicit TPluggableSelectionModel(ISelectionModel* modelP = nullptr, bool ownedP = false)
        : m_model(modelP), m_owned(ownedP)
    {
        if (m_model != nullptr) {
            m_model->attach(this);
        }
    }
    ~TPluggableSelectionModel() override { release(); }

    int getSelection() const override { return m_model != nullptr ? m_model->getSelection() : -1; }

    void setSelection(int indexP) override
    {
        if (m_model != nullptr) {
            m_model->setSelection(indexP);
        }
    }

    int getCount() const override { return m_model != nullptr ? m_model->getCount() : 0; }

    unsigned int getText(int indexP, char* bufferP, unsigned int sizeP) const override
    {
        return m_model != nullptr ? m_model->getText(indexP, bufferP, sizeP) : copyString(bufferP, sizeP, "");
    }

    // isValid stays the own validator's: the inner model checks its own indexes in setSelection.

    void notify(const Event& eventP) override { this->publish(eventP.itemsChanged); }

    // With ownedP the inner model is deleted when it is replaced or when this model dies. Plugging in
    // the model already held only takes the new flag: it must not be deleted under its new holder.
    void setModel(ISelectionModel* modelP, bool ownedP)
    {
        if (modelP != m_model) {
            release();
            m_model = modelP;
            if (m_model != nullptr) {
                m_model->attach(this);
            }
        }
        m_owned = ownedP;
        this->publish(true);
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
            m_model->detach(this);
        }
        m_model = nullptr;
    }

    ISelectionModel* m_model;
    bool m_owned;
};

using PluggableSelectionModel = TPluggableSelectionModel<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
