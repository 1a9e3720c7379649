#pragma once

// The exponential factor 1 - exp(ln(0.5) / T x t) of one half-time T, cached for the step lengths
// that run on every simulated second: 1 s, and the multiples of 60 s up to 7620 s that the
// no-decompression bisection can probe. The cached values come from the very expression of
// compute(), so a cached step is bit-identical to a direct one.
class TrimixStepFactors
{
public:
    static constexpr int BISECTION_GRAIN = 60;
    static constexpr int BISECTION_SLOTS = 127;

    static double compute(double halfTimeP, int secondsP);
    // The table of a half-time of the model's compartment parameters; nullptr for any other value.
    static const TrimixStepFactors* find(double halfTimeP);

    double getHalfTime() const { return halfTimeM; }
    // The factors of the bisection's step lengths: slot k (k x BISECTION_GRAIN s) at index k - 1.
    const double* getBisectionFactors() const { return bisectionM; }
    // Whether no factor of the bisection is smaller than the one of the slot before. The exact
    // exponential guarantees it, the rounded library one need not: the no-decompression search relies
    // on it only where this checks it.
    bool isNondecreasing() const { return nondecreasingM; }

    double get(int secondsP) const
    {
        if (secondsP == 1) {
            return oneSecondM;
        }
        const int slot = secondsP / BISECTION_GRAIN;
        if (secondsP % BISECTION_GRAIN == 0 && slot >= 1 && slot <= BISECTION_SLOTS) {
            return bisectionM[slot - 1];
        }
        return compute(halfTimeM, secondsP);
    }

    TrimixStepFactors() = default;
    explicit TrimixStepFactors(double halfTimeP);

private:
    double halfTimeM = 0.0;
    double oneSecondM = 0.0;
    double bisectionM[BISECTION_SLOTS] = {};
    bool nondecreasingM = false;
};
