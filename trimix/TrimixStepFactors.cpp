/*
 * Precomputes the saturation factors for every half-time in the compartment parameters and hands
 * out pointers to them. The first find builds the whole set; each later one is a linear search in
 * it. The tables have static storage, so tissues can keep the pointers and copy them freely.
 */
#include "trimix/TrimixStepFactors.h"

#include "trimix/TrimixParameters.h"

#include <array>
#include <cmath>

namespace {

// Four half-times per compartment at most; several compartments share one.
constexpr int MAX_TABLES = 4 * TRIMIX_COMPARTMENTS;

struct Tables
{
    std::array<TrimixStepFactors, MAX_TABLES> tables;
    int count = 0;

    void add(double halfTimeP)
    {
        for (int i = 0; i < count; ++i) {
            // Exact comparison is enough, since equal half-times come from equal constants;
            // nitrogen's 4800 s, on and off, is stored once.
            if (tables[i].getHalfTime() == halfTimeP) {
                return;
            }
        }
        tables[count++] = TrimixStepFactors(halfTimeP);
    }
};

// Built once, on first use, from the compartment parameters; read-only afterwards, so the
// simulation threads share it without locks.
const Tables& tables()
{
    static const Tables built = [] {
        Tables result;
        for (const auto* gas : {TRIMIX_NITROGEN_PARAMETERS, TRIMIX_HELIUM_PARAMETERS}) {
            for (int i = 0; i < TRIMIX_COMPARTMENTS; ++i) {
                result.add(gas[i].halfTimeOn);
                result.add(gas[i].halfTimeOff);
            }
        }
        return result;
    }();
    return built;
}

} // namespace

double TrimixStepFactors::compute(double halfTimeP, int secondsP)
{
    // One half-time gives 0.5, two give 0.75.
    return 1 - std::exp(std::log(0.5) / halfTimeP * secondsP);
}

TrimixStepFactors::TrimixStepFactors(double halfTimeP)
    : halfTimeM(halfTimeP), oneSecondM(compute(halfTimeP, 1))
{
    nondecreasingM = true;
    for (int slot = 1; slot <= BISECTION_SLOTS; ++slot) {
        bisectionM[slot - 1] = compute(halfTimeP, slot * BISECTION_GRAIN);
        // A single drop between neighbouring slots clears the flag for good, which sends
        // searchSlots to its full bisection.
        if (slot > 1 && bisectionM[slot - 1] < bisectionM[slot - 2]) {
            nondecreasingM = false;
        }
    }
}

const TrimixStepFactors* TrimixStepFactors::find(double halfTimeP)
{
    const Tables& all = tables();
    for (int i = 0; i < all.count; ++i) {
        if (all.tables[i].getHalfTime() == halfTimeP) {
            return &all.tables[i];
        }
    }
    // Callers must handle null; a tissue's Approach then falls back to compute.
    return nullptr;
}
