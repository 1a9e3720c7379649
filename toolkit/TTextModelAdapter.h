#pragma once

#include "toolkit/ITextModel.h"
#include "toolkit/PropertyAccess.h"

#include <string>
#include <type_traits>

namespace Halvex::Adapters {

// Shows a text model as a control's caption or hint; one way only.
template <class C, class Tag>
class TTextModelAdapter : public SwToolkit::IObserver<const ModelToolkit::ITextModel::Event&>
{
    using Access = PropertyAccess<C, Tag>;

public:
    TTextModelAdapter(C& controlP, ModelToolkit::ITextModel& modelP) : m_control(&controlP), m_model(&modelP)
    {
        m_model->attach(this);
        apply();
    }
    TTextModelAdapter(const TTextModelAdapter&) = delete;
    TTextModelAdapter& operator=(const TTextModelAdapter&) = delete;
    ~TTextModelAdapter() { m_model->detach(this); }

    void notify(const ModelToolkit::ITextModel::Event&) override { apply(); }

private:
    void apply()
    {
        const std::string text = ModelToolkit::ITextModel::getString(*m_model);
        if constexpr (std::is_same_v<Tag, HintProperty>) {
            // An empty hint switches the hint off rather than showing an empty one.
            Access::set(*m_control, text, !text.empty());
        } else {
            Access::set(*m_control, text);
        }
    }

    C* m_control;
    ModelToolkit::ITextModel* m_model;
};

} // namespace Halvex::Adapters
