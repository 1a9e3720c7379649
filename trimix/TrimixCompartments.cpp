/*
 * Steps nine tissue compartments one second at a time on arrays, taking the values from a tissue
 * set with load and giving the results back with store. The constructor picks a step function;
 * each call of it moves the tensions, computes the ceiling and collects one bit per compartment
 * into masks, which finish turns into flags and no-decompression times. The last second's results
 * stay in the object, because the search starts from the previous time and finish compares its
 * masks with the previous ones. load must therefore come before the first step, and loadLimits
 * after a change of the M-values.
 */
#include "trimix/TrimixCompartments.h"

#include "trimix/TrimixTissueSet.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// load and store index the set's tissues up to COUNT, so the two sizes must agree.
static_assert(TrimixCompartments::COUNT == TrimixTissueSet::NUMBER_OF_TISSUES);

namespace {

constexpr double DEVICE_RANGE = 65000;
// The bits of the nine compartments in a mask.
constexpr int ALL = (1 << TrimixCompartments::COUNT) - 1;

} // namespace

void TrimixCompartments::load(const TrimixTissueSet& setP)
{
    m_outOfBoundsBits = 0;
    for (int i = 0; i < COUNT; ++i) {
        const TrimixTissue& tissue = setP.tissuesM[i];
        // The order fixes the index that approach uses: 2 * gas for on, plus 1 for off, so helium
        // off lands at 3.
        const TrimixSubTissue* gases[2] = {&tissue.nitrogenM, &tissue.heliumM};
        m_nitrogen[i] = tissue.nitrogenM.pressureM;
        m_helium[i] = tissue.heliumM.pressureM;
        m_nitrogenOn[i] = tissue.nitrogenM.getOneSecondOn();
        m_nitrogenOff[i] = tissue.nitrogenM.getOneSecondOff();
        m_heliumOn[i] = tissue.heliumM.getOneSecondOn();
        m_heliumOff[i] = tissue.heliumM.getOneSecondOff();
        m_nitrogenBound[i] = tissue.nitrogenM.getBoundFactor();
        m_heliumBound[i] = tissue.heliumM.getBoundFactor();
        setNoDecoTime(i, tissue.noDecoTimeM);
        for (int gas = 0; gas < 2; ++gas) {
            m_halfTimes[i][2 * gas] = gases[gas]->getHalfTimeOn();
            m_halfTimes[i][2 * gas + 1] = gases[gas]->getHalfTimeOff();
            m_factors[i][2 * gas] = gases[gas]->getFactorsOn();
            m_factors[i][2 * gas + 1] = gases[gas]->getFactorsOff();
            if (gases[gas]->outOfBoundsM) {
                m_outOfBoundsBits |= 1u << (2 * i + gas);
            }
        }
    }
    // The spare slots: no tension, no range, a limit they never reach.
    for (int i = COUNT; i < SLOTS; ++i) {
        // Their other arrays stay zero, so a step leaves the tension at 0 and the excess at (0 -
        // 1) / 1 = -1, which adds no ceiling. A slope of 0 would divide by zero.
        m_mValue[i] = 1;
        m_slope[i] = 1;
    }
    loadLimits(setP);
    m_ceiling = setP.ceilingM;
    m_noDecoTime = setP.noDecoTimeM;
    m_outOfBounds = setP.outOfBoundsM;
    // The times just loaded may be anything: the next step writes them all.
    m_inDeco = -1;
    m_searched = -1;
}

// The ceiling and the times keep their old values until the next step, which derives its masks
// from the new limits, so nothing needs resetting here.
void TrimixCompartments::loadLimits(const TrimixTissueSet& setP)
{
    for (int i = 0; i < COUNT; ++i) {
        m_mValue[i] = setP.tissuesM[i].mValueM;
        m_slope[i] = setP.tissuesM[i].mSlopeM;
    }
}

// Writes back only what a step changes; the half-times, factors and M-values were copied from the
// set and are left alone there.
void TrimixCompartments::store(TrimixTissueSet& setP) const
{
    for (int i = 0; i < COUNT; ++i) {
        TrimixTissue& tissue = setP.tissuesM[i];
        tissue.nitrogenM.pressureM = m_nitrogen[i];
        tissue.heliumM.pressureM = m_helium[i];
        tissue.nitrogenM.outOfBoundsM = (m_outOfBoundsBits >> (2 * i)) & 1u;
        tissue.heliumM.outOfBoundsM = (m_outOfBoundsBits >> (2 * i + 1)) & 1u;
        tissue.noDecoTimeM = m_noDecoTimes[i];
    }
    setP.ceilingM = m_ceiling;
    setP.noDecoTimeM = m_noDecoTime;
    setP.outOfBoundsM = m_outOfBounds;
}

inline TrimixSubTissue::Approach TrimixCompartments::approach(int compartmentP, int gasP, double tensionP,
                                                              double inspiredP) const
{
    const double delta = inspiredP - tensionP;
    // A zero delta counts as on, the same choice as the >= in the step functions. Falling helium
    // gives 2 * 1 + 1 = 3.
    const int way = 2 * gasP + (delta >= 0 ? 0 : 1);
    return {m_factors[compartmentP][way], m_halfTimes[compartmentP][way], delta};
}

inline int TrimixCompartments::searchNoDecoTime(int compartmentP, double nitrogenP, double heliumP,
                                                double tensionP, int lastP) const
{
    // The third argument is the room left below the M-value. It is positive, because finish
    // searches only compartments whose tension is below that value.
    return TrimixTissue::searchNoDecoTime(approach(compartmentP, 0, m_nitrogen[compartmentP], nitrogenP),
                                          approach(compartmentP, 1, m_helium[compartmentP], heliumP),
                                          m_mValue[compartmentP] - tensionP, lastP);
}

// The step's arithmetic in three forms that give the same bits: plain C++, two compartments at a time
// with SSE2 (every x86-64 processor), four at a time with AVX. Each moves the tensions, gathers the
// deepest ceiling and tells by masks which compartments are at or above their M-values, which can
// never reach them and whether any tension left the device range; finish does the rest.
struct TrimixCompartments::Kernels
{
    // Bit i stands for compartment i. Both masks may hold the same compartment, when its tension
    // is at or above the M-value and the inspired pressure is not above it; finish then lets
    // inDeco win.
    struct Masks
    {
        int inDeco = 0;
        int neverReached = 0;
        bool outOfRange = false;
    };

    static void plain(TrimixCompartments& cP, double nitrogenP, double heliumP)
    {
        const double inspired = nitrogenP + heliumP;
        Masks masks;
        double ceiling = 0;
        for (int i = 0; i < COUNT; ++i) {
            // Each tension moves by its factor times its distance to the inspired pressure, the factor
            // of the way it goes.
            const double dN2 = nitrogenP - cP.m_nitrogen[i];
            // With a tension of 800, an inspired pressure of 1000 and a factor of 0.01, the
            // distance is 200 and the tension goes to 802.
            cP.m_nitrogen[i] += (dN2 >= 0 ? cP.m_nitrogenOn[i] : cP.m_nitrogenOff[i]) * dN2;
            const double dHe = heliumP - cP.m_helium[i];
            cP.m_helium[i] += (dHe >= 0 ? cP.m_heliumOn[i] : cP.m_heliumOff[i]) * dHe;
            // Only whether anything left the range is kept here; finish finds out which tension it
            // was, so a second without an overrun is spared that work.
            masks.outOfRange = masks.outOfRange || cP.m_nitrogenBound[i] * cP.m_nitrogen[i] > DEVICE_RANGE ||
                               cP.m_heliumBound[i] * cP.m_helium[i] > DEVICE_RANGE;
            // The ceiling, as TrimixTissue::getCeiling gives it: (tension - M-value) / slope, in metres
            // where positive. Divided everywhere: where getCeiling spares the division the quotient
            // cannot come out positive either.
            const double tension = cP.m_nitrogen[i] + cP.m_helium[i];
            const double excess = (tension - cP.m_mValue[i]) / cP.m_slope[i];
            if (excess > 0) {
                // A tension of 1500, an M-value of 1400 and a slope of 2 give an excess of 50,
                // thus 0.5 m. The greatest over the compartments becomes the ceiling.
                ceiling = std::max(ceiling, 0.01 * excess);
            }
            masks.inDeco |= (tension >= cP.m_mValue[i] ? 1 : 0) << i;
            // Equality counts as never reached, since a tension approaches the inspired pressure
            // without passing it.
            masks.neverReached |= (inspired <= cP.m_mValue[i] ? 1 : 0) << i;
        }
        cP.m_ceiling = ceiling;
        finish(cP, masks, nitrogenP, heliumP);
    }

#if defined(__SSE2__)
    static void sse2(TrimixCompartments& cP, double nitrogenP, double heliumP)
    {
        const __m128d nitrogen = _mm_set1_pd(nitrogenP);
        const __m128d helium = _mm_set1_pd(heliumP);
        const __m128d inspired = _mm_set1_pd(nitrogenP + heliumP);
        const __m128d zero = _mm_setzero_pd();
        const __m128d range = _mm_set1_pd(DEVICE_RANGE);
        const __m128d hundredth = _mm_set1_pd(0.01);
        const auto advance = [&](double* tensionsP, __m128d inspiredP, const double* onP,
                                 const double* offP) {
            // An aligned load: the arrays start on 32-byte boundaries and i moves by two doubles,
            // so each address is a multiple of 16.
            const __m128d tension = _mm_load_pd(tensionsP);
            const __m128d delta = _mm_sub_pd(inspiredP, tension);
            const __m128d rising = _mm_cmpge_pd(delta, zero);
            const __m128d factor =
                _mm_or_pd(_mm_and_pd(rising, _mm_load_pd(onP)), _mm_andnot_pd(rising, _mm_load_pd(offP)));
            const __m128d moved = _mm_add_pd(tension, _mm_mul_pd(factor, delta));
            _mm_store_pd(tensionsP, moved);
            return moved;
        };
        __m128d out = zero;
        __m128d ceiling = zero;
        Masks masks;
#pragma GCC unroll 5
        for (int i = 0; i < PAIRS; i += 2) {
            const __m128d n = advance(cP.m_nitrogen + i, nitrogen, cP.m_nitrogenOn + i, cP.m_nitrogenOff + i);
            const __m128d h = advance(cP.m_helium + i, helium, cP.m_heliumOn + i, cP.m_heliumOff + i);
            // The lanes are or-ed over all passes, so a single overrun anywhere survives to the
            // movemask after the loop.
            out = _mm_or_pd(out, _mm_cmpgt_pd(_mm_mul_pd(_mm_load_pd(cP.m_nitrogenBound + i), n), range));
            out = _mm_or_pd(out, _mm_cmpgt_pd(_mm_mul_pd(_mm_load_pd(cP.m_heliumBound + i), h), range));
            const __m128d tension = _mm_add_pd(n, h);
            const __m128d mValue = _mm_load_pd(cP.m_mValue + i);
            const __m128d excess = _mm_div_pd(_mm_sub_pd(tension, mValue), _mm_load_pd(cP.m_slope + i));
            const __m128d positive = _mm_cmpgt_pd(excess, zero);
            ceiling = _mm_max_pd(ceiling, _mm_and_pd(positive, _mm_mul_pd(hundredth, excess)));
            // movemask gives one bit per lane, lower lane first: with i = 4 they become bits 4 and
            // 5.
            masks.inDeco |= _mm_movemask_pd(_mm_cmpge_pd(tension, mValue)) << i;
            masks.neverReached |= _mm_movemask_pd(_mm_cmple_pd(inspired, mValue)) << i;
        }
        cP.m_ceiling = std::max(_mm_cvtsd_f64(ceiling), _mm_cvtsd_f64(_mm_unpackhi_pd(ceiling, ceiling)));
        masks.outOfRange = _mm_movemask_pd(out) != 0;
        finish(cP, masks, nitrogenP, heliumP);
    }

    // Four tensions after one second, as in the SSE2 form. Selected by masks rather than a blend, which
    // the compiler may turn into a branch per lane.
    __attribute__((target("avx"))) static __m256d advance4(double* tensionsP, __m256d inspiredP,
                                                           const double* onP, const double* offP)
    {
        const __m256d tension = _mm256_load_pd(tensionsP);
        const __m256d delta = _mm256_sub_pd(inspiredP, tension);
        const __m256d rising = _mm256_cmp_pd(delta, _mm256_setzero_pd(), _CMP_GE_OQ);
        const __m256d factor = _mm256_or_pd(_mm256_and_pd(rising, _mm256_load_pd(onP)),
                                            _mm256_andnot_pd(rising, _mm256_load_pd(offP)));
        const __m256d moved = _mm256_add_pd(tension, _mm256_mul_pd(factor, delta));
        _mm256_store_pd(tensionsP, moved);
        return moved;
    }

    // Built for AVX whatever the flags of the rest, so it may run only on a processor for which
    // supportedArithmetic lists it. Three passes take all twelve slots, the last three of them
    // spare.
    __attribute__((target("avx"))) static void avx(TrimixCompartments& cP, double nitrogenP, double heliumP)
    {
        const __m256d nitrogen = _mm256_set1_pd(nitrogenP);
        const __m256d helium = _mm256_set1_pd(heliumP);
        const __m256d inspired = _mm256_set1_pd(nitrogenP + heliumP);
        const __m256d zero = _mm256_setzero_pd();
        const __m256d range = _mm256_set1_pd(DEVICE_RANGE);
        const __m256d hundredth = _mm256_set1_pd(0.01);
        __m256d out = zero;
        __m256d ceiling = zero;
        Masks masks;
#pragma GCC unroll 3
        for (int i = 0; i < SLOTS; i += 4) {
            const __m256d n =
                advance4(cP.m_nitrogen + i, nitrogen, cP.m_nitrogenOn + i, cP.m_nitrogenOff + i);
            const __m256d h = advance4(cP.m_helium + i, helium, cP.m_heliumOn + i, cP.m_heliumOff + i);
            out = _mm256_or_pd(out, _mm256_cmp_pd(_mm256_mul_pd(_mm256_load_pd(cP.m_nitrogenBound + i), n),
                                                  range, _CMP_GT_OQ));
            out = _mm256_or_pd(out, _mm256_cmp_pd(_mm256_mul_pd(_mm256_load_pd(cP.m_heliumBound + i), h),
                                                  range, _CMP_GT_OQ));
            const __m256d tension = _mm256_add_pd(n, h);
            const __m256d mValue = _mm256_load_pd(cP.m_mValue + i);
            const __m256d excess =
                _mm256_div_pd(_mm256_sub_pd(tension, mValue), _mm256_load_pd(cP.m_slope + i));
            const __m256d positive = _mm256_cmp_pd(excess, zero, _CMP_GT_OQ);
            ceiling = _mm256_max_pd(ceiling, _mm256_and_pd(positive, _mm256_mul_pd(hundredth, excess)));
            masks.inDeco |= _mm256_movemask_pd(_mm256_cmp_pd(tension, mValue, _CMP_GE_OQ)) << i;
            masks.neverReached |= _mm256_movemask_pd(_mm256_cmp_pd(inspired, mValue, _CMP_LE_OQ)) << i;
        }
        // Folds four lanes into two, then two into one, to get the deepest ceiling.
        const __m128d half = _mm_max_pd(_mm256_castpd256_pd128(ceiling), _mm256_extractf128_pd(ceiling, 1));
        cP.m_ceiling = std::max(_mm_cvtsd_f64(half), _mm_cvtsd_f64(_mm_unpackhi_pd(half, half)));
        masks.outOfRange = _mm256_movemask_pd(out) != 0;
        finish(cP, masks, nitrogenP, heliumP);
    }
#endif

    // The out-of-bounds flags, sorted out only when a tension left the device range, and the
    // no-decompression times, as TrimixTissue::getNoDecoTime gives them: -1 at or above the M-value,
    // the limit where the inspired pressures never reach it, else the search, which starts from the
    // compartment's last time and never gives less than 30 s.
    static void finish(TrimixCompartments& cP, const Masks& masksP, double nitrogenP, double heliumP)
    {
        // Flags are only added in a step, never taken back: a tension that returns to the range
        // keeps its bit until load sets them anew.
        if (masksP.outOfRange) {
            std::uint32_t bits = cP.m_outOfBoundsBits;
            for (int i = 0; i < COUNT; ++i) {
                bits |= (cP.m_nitrogenBound[i] * cP.m_nitrogen[i] > DEVICE_RANGE ? 1u : 0u) << (2 * i);
                bits |= (cP.m_heliumBound[i] * cP.m_helium[i] > DEVICE_RANGE ? 2u : 0u) << (2 * i);
            }
            cP.m_outOfBoundsBits = bits;
            cP.m_outOfBounds = true;
        }
        const int inDeco = masksP.inDeco & ALL;
        // ALL cuts the bits above the ninth, which the inversion sets and which have no
        // compartment. With inDeco 000000011 and neverReached 111000000, searched is 000111100,
        // compartments 2 to 5.
        const int searched = ~(inDeco | masksP.neverReached) & ALL;
        // One compartment at or above its M-value makes the whole result -1; searched times are at
        // least 30, so the minimum below leaves it there.
        int noDecoTime = inDeco != 0 ? -1 : TrimixTissue::NO_DECO_LIMIT;
        // left &= left - 1 drops the lowest set bit, and countr_zero gives its index: 1100 yields
        // 2, then 1000 yields 3.
        for (int left = searched; left != 0; left &= left - 1) {
            const int i = std::countr_zero(static_cast<unsigned>(left));
            cP.setNoDecoTime(i, cP.searchNoDecoTime(i, nitrogenP, heliumP, cP.m_nitrogen[i] + cP.m_helium[i],
                                                    cP.m_noDecoTimes[i]));
            noDecoTime = std::min(noDecoTime, cP.m_noDecoTimes[i]);
        }
        // The others hold -1 or the limit since the last second in which a compartment changed sides.
        if (inDeco != cP.m_inDeco || searched != cP.m_searched) {
            for (int i = 0; i < COUNT; ++i) {
                if (((searched >> i) & 1) == 0) {
                    cP.setNoDecoTime(i, ((inDeco >> i) & 1) != 0 ? -1 : TrimixTissue::NO_DECO_LIMIT);
                }
            }
            cP.m_inDeco = inDeco;
            cP.m_searched = searched;
        }
        cP.m_noDecoTime = noDecoTime;
    }

    static StepFunction function(Arithmetic arithmeticP)
    {
        switch (arithmeticP) {
#if defined(__SSE2__)
        case Arithmetic::SSE2:
            return &sse2;
        case Arithmetic::AVX:
            return &avx;
#endif
        // Also taken for SSE2 and AVX where those forms are not compiled in, so every kind yields
        // a step function.
        default:
            return &plain;
        }
    }
};

const std::vector<TrimixCompartments::Arithmetic>& TrimixCompartments::supportedArithmetic()
{
    // Worked out once, on the first call. The order matters: the constructor takes the last entry
    // as the fastest, and PLAIN goes in first, so the list is never empty.
    static const std::vector<Arithmetic> supported = [] {
        std::vector<Arithmetic> kinds{Arithmetic::PLAIN};
#if defined(__SSE2__)
        kinds.push_back(Arithmetic::SSE2);
        __builtin_cpu_init();
        // SSE2 needs no such test, because a build with __SSE2__ defined already requires it.
        if (__builtin_cpu_supports("avx")) {
            kinds.push_back(Arithmetic::AVX);
        }
#endif
        return kinds;
    }();
    return supported;
}

TrimixCompartments::TrimixCompartments()
{
    setArithmetic(supportedArithmetic().back());
}

// The kind must come from supportedArithmetic, as AVX instructions fault on a processor without
// them. Tensions and times are left alone, so the kind may change between two steps.
void TrimixCompartments::setArithmetic(Arithmetic arithmeticP)
{
    m_arithmetic = arithmeticP;
    m_step = Kernels::function(arithmeticP);
}
