#pragma once

#include "toolkit/ISelectionModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvex::Diving::Testing {

// The texts of a picker's items, as the dialog shows them.
inline std::vector<std::string> items(const ModelToolkit::ISelectionModel& modelP)
{
    std::vector<std::string> result;
    for (int i = 0; i < modelP.getCount(); ++i) {
        result.push_back(ModelToolkit::getString(modelP, i));
    }
    return result;
}

inline std::string selected(const ModelToolkit::ISelectionModel& modelP)
{
    return ModelToolkit::getString(modelP, modelP.getSelection());
}

// Picks the item with that text, as the dialog's spinner does.
inline void pick(ModelToolkit::ISelectionModel& modelP, const std::string& textP)
{
    const std::vector<std::string> texts = items(modelP);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == textP) {
            modelP.setSelection(static_cast<int>(i));
            return;
        }
    }
    ADD_FAILURE() << "no item " << textP;
}

} // namespace Halvex::Diving::Testing
