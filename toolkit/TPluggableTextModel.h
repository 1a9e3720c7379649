#pragma once

#include "toolkit/StringConversion.h"
#include "toolkit/TModelPlug.h"
#include "toolkit/TTextModelAbs.h"

namespace Halvex::ModelToolkit {

// Forwards to a replaceable inner text model and re-publishes its events with itself as the source.
template <class M = SwToolkit::NullType>
class TPluggableTextModel : public TTextModelAbs<M>, public SwToolkit::IObserver<const ITextModel::Event&>
{
public:
    TPluggableTextModel() = default;

    unsigned int getText(char* bufferP, unsigned int sizeP) const override
    {
        const ITextModel* model = m_model.get();
        return model != nullptr ? model->getText(bufferP, sizeP) : copyString(bufferP, sizeP, "");
    }

    void setText(const char* textP) override
    {
        if (ITextModel* model = m_model.get()) {
            model->setText(textP);
        }
    }

    // Without an inner model there is nothing that could take the text.
    bool isValid(const char* textP) const override
    {
        return TTextModelAbs<M>::isValid(textP) && m_model.get() != nullptr && m_model.get()->isValid(textP);
    }

    void notify(const ITextModel::Event&) override { this->publish(); }

    // With ownedP the inner model is deleted when it is replaced or when this model dies.
    void setModel(ITextModel* modelP, bool ownedP)
    {
        m_model.plug(modelP, ownedP);
        this->publish();
    }

private:
    TModelPlug<ITextModel, SwToolkit::IObserver<const ITextModel::Event&>> m_model{this};
};

using PluggableTextModel = TPluggableTextModel<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
