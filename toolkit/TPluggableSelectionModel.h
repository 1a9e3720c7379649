#pragma once

#include "toolkit/StringConversion.h"
#include "toolkit/TModelPlug.h"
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
    {
        m_model.plug(modelP, ownedP);
    }

    int getSelection() const override
    {
        return m_model.get() != nullptr ? m_model.get()->getSelection() : -1;
    }

    void setSelection(int indexP) override
    {
        if (ISelectionModel* model = m_model.get()) {
            model->setSelection(indexP);
        }
    }

    int getCount() const override { return m_model.get() != nullptr ? m_model.get()->getCount() : 0; }

    unsigned int getText(int indexP, char* bufferP, unsigned int sizeP) const override
    {
        const ISelectionModel* model = m_model.get();
        return model != nullptr ? model->getText(indexP, bufferP, sizeP) : copyString(bufferP, sizeP, "");
    }

    // isValid stays the own validator's: the inner model checks its own indexes in setSelection.

    void notify(const Event& eventP) override { this->publish(eventP.itemsChanged); }

    // With ownedP the inner model is deleted when it is replaced or when this model dies.
    void setModel(ISelectionModel* modelP, bool ownedP)
    {
        m_model.plug(modelP, ownedP);
        this->publish(true);
    }

private:
    TModelPlug<ISelectionModel, SwToolkit::IObserver<const Event&>> m_model{this};
};

using PluggableSelectionModel = TPluggableSelectionModel<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
