#pragma once

#include "toolkit/StringConversion.h"
#include "toolkit/TSelectionModelAbs.h"

#include <string>
#include <utility>
#include <vector>

namespace Halvex::ModelToolkit {

template <class M = SwToolkit::NullType>
class TSelectionModel : public TSelectionModelAbs<M>
{
public:
    // The initial selection is taken as given, without a range check.
    explicit TSelectionModel(std::vector<std::string> itemsP = {}, int selectionP = -1)
        : m_items(std::move(itemsP)), m_selection(selectionP)
    {}

    int getSelection() const override { return m_selection; }

    // -1 clears the selection; an index out of range or refused by the validator is ignored. Only a
    // real move of the selection is published.
    void setSelection(int indexP) override
    {
        const int old = m_selection;
        if (indexP == -1) {
            m_selection = -1;
        } else if (inRange(indexP) && this->isValid(indexP)) {
            m_selection = indexP;
        }
        if (m_selection != old) {
            this->publish(false);
        }
    }

    int getCount() const override { return static_cast<int>(m_items.size()); }

    unsigned int getText(int indexP, char* bufferP, unsigned int sizeP) const override
    {
        return copyString(bufferP, sizeP, inRange(indexP) ? m_items[indexP].c_str() : "");
    }

    // Always published, even when list and index are unchanged.
    void setItems(const std::vector<std::string>& itemsP, unsigned int selectionP)
    {
        m_items = itemsP;
        m_selection = selectionP < m_items.size() ? static_cast<int>(selectionP) : -1;
        this->publish(true);
    }

private:
    // Compared unsigned, so every negative index is out of range.
    bool inRange(int indexP) const
    {
        return static_cast<std::size_t>(static_cast<unsigned int>(indexP)) < m_items.size();
    }

    std::vector<std::string> m_items;
    int m_selection;
};

using SelectionModel = TSelectionModel<SwToolkit::NullType>;

} // namespace Halvex::ModelToolkit
