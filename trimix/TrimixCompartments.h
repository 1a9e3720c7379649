#pragma once

#include "trimix/TrimixSubTissue.h"
#include "trimix/TrimixTissue.h"

#include <cstdint>
#include <vector>

class TrimixTissueSet;

// The nine compartments of a tissue set laid out as arrays, for the simulation's per-second loop:
// one array per value, so that a second steps every tension with the same few instructions. Loaded
// from a tissue set and stored back into it; a step gives, bit for bit, what TrimixTissueSet::step
// over one second gives the compartments and the set's ceiling, no-decompression time and
// out-of-bounds flag. The rest of the set (gases, M-value factors, oxygen doses, depth) stays with
// the set, which also runs the whole-set part of each second (TrimixTissueSet::beginStep).
class TrimixCompartments
{
public:
    static constexpr int COUNT = 9;

    // The arithmetic of a step: plain C++, or the vector instructions of the processor, each giving
    // the same bits. A new object takes the fastest this processor has.
    enum class Arithmetic
    {
        PLAIN,
        SSE2,
        AVX
    };
    // The kinds this processor runs, plainest first.
    static const std::vector<Arithmetic>& supportedArithmetic();

    TrimixCompartments();
    // One of the supported kinds; for comparing them.
    void setArithmetic(Arithmetic arithmeticP);
    Arithmetic getArithmetic() const { return m_arithmetic; }

    // Everything the step reads and writes, from the set.
    void load(const TrimixTissueSet& setP);
    // Only the M-values and their slopes, after the set recomputed them.
    void loadLimits(const TrimixTissueSet& setP);
    // The tensions, flags and no-decompression times of the compartments and the set's ceiling,
    // no-decompression time and out-of-bounds flag.
    void store(TrimixTissueSet& setP) const;

    // One second toward the inspired pressures (mbar).
    void step(double nitrogenP, double heliumP) { m_step(*this, nitrogenP, heliumP); }

    double getCeiling() const { return m_ceiling; }
    int getNoDecoTime() const { return m_noDecoTime; }
    bool isOutOfBounds() const { return m_outOfBounds; }
    // Tensions by compartment, fastest first.
    const double* getNitrogen() const { return m_nitrogen; }
    const double* getHelium() const { return m_helium; }
    int getNoDecoTime(int compartmentP) const { return m_noDecoTimes[compartmentP]; }
    // The same cut to 16 bits, as the snapshots keep them.
    const std::int16_t* getShortNoDecoTimes() const { return m_shortNoDecoTimes; }
    // Out-of-bounds flags: bit 2i the nitrogen, bit 2i + 1 the helium of compartment i.
    std::uint32_t getOutOfBoundsBits() const { return m_outOfBoundsBits; }

private:
    struct Kernels;
    friend struct Kernels;
    using StepFunction = void (*)(TrimixCompartments&, double, double);

    // Room for the compartments in groups of four and of two, so that they go through the vector
    // arithmetic together; the spare slots hold compartments that never reach their M-values nor
    // leave the range.
    static constexpr int SLOTS = 12;
    static constexpr int PAIRS = 10;

    // The tension's way toward the inspired pressure, as TrimixSubTissue::approach gives it, from the
    // half-times and factor tables at index 2 x gas of a compartment (0 nitrogen, 1 helium).
    TrimixSubTissue::Approach approach(int compartmentP, int gasP, double tensionP, double inspiredP) const;
    // TrimixTissue::searchNoDecoTime for one compartment, starting from its last time.
    int searchNoDecoTime(int compartmentP, double nitrogenP, double heliumP, double tensionP,
                         int lastP) const;
    void setNoDecoTime(int compartmentP, int secondsP)
    {
        m_noDecoTimes[compartmentP] = secondsP;
        m_shortNoDecoTimes[compartmentP] = static_cast<std::int16_t>(secondsP);
    }

    alignas(32) double m_nitrogen[SLOTS] = {};
    alignas(32) double m_helium[SLOTS] = {};
    // One-second factors while the inspired pressure is at least the tension (on) or below it (off).
    alignas(32) double m_nitrogenOn[SLOTS] = {};
    alignas(32) double m_nitrogenOff[SLOTS] = {};
    alignas(32) double m_heliumOn[SLOTS] = {};
    alignas(32) double m_heliumOff[SLOTS] = {};
    // The device range: a tension times its bound factor above 65000 leaves it.
    alignas(32) double m_nitrogenBound[SLOTS] = {};
    alignas(32) double m_heliumBound[SLOTS] = {};
    alignas(32) double m_mValue[SLOTS] = {};
    alignas(32) double m_slope[SLOTS] = {};
    int m_noDecoTimes[COUNT] = {};
    std::int16_t m_shortNoDecoTimes[COUNT] = {};
    // The compartments at or above their M-values and those searched in the last step, by bit.
    int m_inDeco = -1;
    int m_searched = -1;
    std::uint32_t m_outOfBoundsBits = 0;
    double m_ceiling = 0;
    int m_noDecoTime = TrimixTissue::NO_DECO_LIMIT;
    bool m_outOfBounds = false;
    // For the no-decompression search, which few seconds need: the half-times and factor tables of
    // each compartment, nitrogen on, nitrogen off, helium on, helium off.
    double m_halfTimes[COUNT][4] = {};
    const TrimixStepFactors* m_factors[COUNT][4] = {};
    Arithmetic m_arithmetic = Arithmetic::PLAIN;
    StepFunction m_step = nullptr;
};
