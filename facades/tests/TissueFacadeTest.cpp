/*
 * Checks that the tissue facade shows the loads of the selected second, follows a new selection as
 * well as a new simulation, and notifies when the loads differ. A test plans a dive, selects a
 * second in the sample container and compares the facade's model with what the container gives for
 * that second, so no load is written down as a number.
 */
#include "facades/TissueFacade.h"
#include "facades/tests/TrimixDiveFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::TrimixDiveFixture;
using Loads = ITissueFacade::TissueSetData;

namespace {

// Counts the changes of the loads model while it lives.
class LoadEvents : public Halvex::ModelToolkit::IValueModel<Loads>::Observer
{
public:
    explicit LoadEvents(Halvex::ModelToolkit::IValueModel<Loads>& modelP) : m_model(modelP)
    {
        m_model.attach(this);
    }
    ~LoadEvents() { m_model.detach(this); }
    LoadEvents(const LoadEvents&) = delete;
    LoadEvents& operator=(const LoadEvents&) = delete;

    void notify(const Halvex::ModelToolkit::IValueModel<Loads>::Event&) override { ++count; }

    int count = 0;

private:
    Halvex::ModelToolkit::IValueModel<Loads>& m_model;
};

class TissueFacadeTest : public TrimixDiveFixture
{
protected:
    ~TissueFacadeTest() override { tissues.reset(); }

    void build() { tissues = std::make_unique<TissueFacade>(samples); }

    void select(std::uint32_t secondP) { samples.getSelectedSecond().setValue(secondP); }
    Loads shown() { return tissues->getTissueLoads().getValue(); }
    Loads container(std::uint32_t secondP)
    {
        Loads loads{};
        samples.getTissueLoads(secondP, loads.nitrogen, loads.helium);
        return loads;
    }
    // Taking the array by reference keeps its length in the type. The sum is an int because the
    // bytes together can exceed 255.
    int total(const std::uint8_t (&partsP)[ITissueFacade::COMPARTMENTS])
    {
        int sum = 0;
        for (std::uint8_t part : partsP) {
            sum += part;
        }
        return sum;
    }

    std::unique_ptr<TissueFacade> tissues;
};

TEST_F(TissueFacadeTest, LoadsOfTheSelectedSecond)
{
    planTrimixDive();
    build();
    EXPECT_EQ(shown(), Loads{}); // at the surface before the dive
    select(900);
    EXPECT_EQ(shown(), container(900));
    EXPECT_GT(total(shown().helium), 0);
    EXPECT_GT(total(shown().nitrogen), 0);

    // The same loads, byte for byte, tell nobody.
    ASSERT_EQ(container(1), container(0));
    select(0);
    // Attached after the step back to second 0, so that change is not counted.
    LoadEvents events(tissues->getTissueLoads());
    select(1);
    EXPECT_EQ(events.count, 0);
    select(900);
    EXPECT_EQ(events.count, 1);
}

TEST_F(TissueFacadeTest, AnAirDiveLoadsNoHelium)
{
    build();
    // Planned after build(), so the facade has to pick up a dive that was not there when it was
    // built.
    edit(30, 1200);
    select(1000);
    EXPECT_EQ(shown(), container(1000));
    EXPECT_EQ(total(shown().helium), 0);
    EXPECT_GT(total(shown().nitrogen), 0);
}

// The second stays while the dive under it is planned anew.
TEST_F(TissueFacadeTest, LoadsFollowANewSimulationAtTheSameSecond)
{
    build();
    select(900);
    edit(20, 1200);
    // A copy, to be compared after the next edit has changed the model.
    const Loads shallow = shown();
    EXPECT_EQ(shallow, container(900));
    edit(45, 1200);
    EXPECT_EQ(shown(), container(900));
    // Without this, a facade that ignored the new run could pass if both dives gave equal loads.
    EXPECT_NE(shown(), shallow);
}

} // namespace
