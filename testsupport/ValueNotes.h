/*
 * Attaches itself to a model on construction, adds one to a counter per notification and detaches
 * on destruction.
 */
#pragma once

#include "toolkit/IValueModel.h"

namespace Halvex::TestSupport {

// Counts the notifications of one value model while it lives.
template <class T>
class ValueNotes : public ModelToolkit::IValueModel<T>::Observer
{
public:
    explicit ValueNotes(ModelToolkit::IValueModel<T>& modelP) : m_model(modelP) { m_model.attach(this); }
    ~ValueNotes() { m_model.detach(this); }
    ValueNotes(const ValueNotes&) = delete;
    ValueNotes& operator=(const ValueNotes&) = delete;

    void notify(const typename ModelToolkit::IValueModel<T>::Event&) override { ++count; }

    int count = 0;

private:
    // The model must outlive this object, whose destructor still calls it.
    ModelToolkit::IValueModel<T>& m_model;
};

} // namespace Halvex::TestSupport
