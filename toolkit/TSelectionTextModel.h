#pragma once

#include "toolkit/ISelectionModel.h"
#include "toolkit/TTextModelAbs.h"

namespace Halvex::ModelToolkit {

// The text of the selected item of a selection model, read-only; over a unit model, the unit's name.
template <class M = SwToolkit::NullType>
class TSelectionTextModel : public TTextModelAbs<M>,
                            public SwToolkit::IObserver<const ISelectionModel::Event&>
{
public:
    explicit TSelectionTextModel(ISelectionModel& selectionP) : m_selection(&selectionP)
    {
        m_selection->attach(this);
    }
    ~TSelectionTextModel() override { m_selection->detach(this); }

    // Without a selection the selection model gives the empty text.
    unsigned int getText(char* bufferP, unsigned int sizeP) const override
    {
        return m_selection->getText(m_selection->getSelection(), bufferP, sizeP);
    }

    void setText(const char*) override {}

    void notify(const ISelectionModel::Event&) override { this->publish(); }

private:
    ISelectionModel* m_selection;
};

using SelectionTextModel = TSelectionTextModel<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
