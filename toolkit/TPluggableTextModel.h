#pragma once

#include "toolkit/StringConversion.h"
#include "toolkit/TTextModelAbs.h"

namespace Halvex::ModelToolkit {

// Forwards to a replaceable inner text model and re-publishes its events with itself as the source.
template <class M = SwToolkit::NullType>
class TPluggableTextModel : public TTextModelAbs<M>, public SwToolkit::IObserver<const ITextModel::Event&>
{
public:
    TPluggableTextModel() = default;
    ~TPluggableTextModel() override { release(); }

    unsigned int getText(char* bufferP, unsigned int sizeP) const override
    {
        return m_model != nullptr ? m_model->getText(bufferP, sizeP) : copyString(bufferP, sizeP, "");
    }

    void setText(const char* textP) override
    {
        if (m_model != nullptr) {
            m_model->setText(textP);
        }
    }

    // Without an inner model there is nothing that could take the text.
    bool isValid(const char* textP) const override
    {
        return TTextModelAbs<M>::isValid(textP) && m_model != nullptr && m_model->isValid(textP);
    }

    void notify(const ITextModel::Event&) override { this->publish(); }

    // With ownedP the inner model is deleted when it is replaced or when this model dies. Plugging in
    // the model already held only takes the new flag: it must not be deleted under its new holder.
    void setModel(ITextModel* modelP, bool ownedP)
    {
        if (modelP != m_model) {
            release();
            m_model = modelP;
            if (m_model != nullptr) {
                m_model->attach(this);
            }
        }
        m_owned = ownedP;
        this->publish();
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

    ITextModel* m_model = nullptr;
    bool m_owned = false;
};

using PluggableTextModel = TPluggableTextModel<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
