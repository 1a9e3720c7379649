/*
 * Simulates a dive second by second: the planned levels first, then an ascent to the surface with
 * gas switches and stops. A second steps the tissues at the current depth and records the depth
 * with a copy of the model; while travelling, a move guided by the new ceiling follows. All steps
 * share one model, and the gas has to be set before the first second, because that sets the
 * tolerated tensions. Pressures are percent of gas times metres of water absolute, so 1000 is one
 * bar.
 */
#include "LeanSimulation.h"

#include <algorithm>
#include <cmath>

namespace Halvex::Bench::Lean {

namespace {

constexpr double SURFACE_NITROGEN = 790;
constexpr std::uint32_t MAX_SECONDS = 36000;
constexpr int SLOTS = 128; // the no-decompression bisection probes multiples of 60 s below 7680 s

// Half-times in seconds for a rising (on) and a falling (off) tension, the tension tolerated at
// the surface (m0), its growth with ambient pressure (slope), and the factor subStep applies to a
// tension before testing it against 65000.
struct GasParameters
{
    double on;
    double off;
    double m0;
    double slope;
    int bound;
};

constexpr GasParameters NITROGEN[COMPARTMENTS] = {
    {150, 300, 3631, 2.4639, 4},    {300, 540, 2981, 2.1456, 8},      {600, 960, 2476, 1.8241, 8},
    {1200, 1680, 1994, 1.7158, 8},  {2400, 2880, 1633, 1.3418, 8},    {4800, 4800, 1416, 1.2303, 16},
    {7200, 7200, 1284, 1.1778, 16}, {14400, 14400, 1248, 1.1253, 32}, {28800, 28800, 1248, 1.1089, 32},
};
constexpr GasParameters HELIUM[COMPARTMENTS] = {
    {56, 112, 3631, 2.4639, 2},    {113, 203.4, 2981, 2.1456, 4},  {226, 361.6, 2476, 1.8241, 4},
    {453, 634.2, 1994, 1.7158, 4}, {905, 1086, 1633, 1.3418, 4},   {1811, 1811, 1599, 1.2434, 8},
    {2717, 2717, 1451, 1.1942, 8}, {5434, 5434, 1697, 1.1515, 16}, {10868, 10868, 2509, 1.1679, 16},
};
constexpr double M_VALUE_FACTOR[] = {1.05, 1.025, 1.0, 0.975, 0.95};
constexpr double GRADIENT_FACTOR[] = {1.0, 0.9, 0.8, 0.7, 0.6};

// Entry k, here and in OTU, is the dose per second for an oxygen pressure from k x 100 to below k
// x 100 + 100. Nothing builds up below 500, and stepTissues handles 1600 and above without the
// table.
constexpr double CNS[16] = {0,         0,         0,         0,         0,         0.14 / 60,
                            0.18 / 60, 0.22 / 60, 0.28 / 60, 0.33 / 60, 0.42 / 60, 0.47 / 60,
                            0.55 / 60, 0.67 / 60, 0.83 / 60, 2.22 / 60};
constexpr double OTU[16] = {0,         0,         0,         0,         0,         0.09 / 60,
                            0.16 / 60, 0.22 / 60, 0.28 / 60, 0.33 / 60, 0.39 / 60, 0.44 / 60,
                            0.49 / 60, 0.54 / 60, 0.59 / 60, 0.64 / 60};

// 1 - 0.5^(t / T): the share of the way to the inspired pressure covered in t seconds.
double approach(double halfTimeP, int secondsP)
{
    return 1 - std::exp(std::log(0.5) / halfTimeP * secondsP);
}

// The exponentials of one half-time for the step lengths the simulation uses.
struct Kinetics
{
    double oneSecond = 0;
    double slots[SLOTS] = {}; // slot k: k x 60 s

    explicit Kinetics(double halfTimeP) : oneSecond(approach(halfTimeP, 1))
    {
        // Starts at 1 because the smallest probe of noDecoTime is 60 s, so slot 0 is not read.
        for (int k = 1; k < SLOTS; ++k) {
            slots[k] = approach(halfTimeP, k * 60);
        }
    }
};

// By compartment: nitrogen on, nitrogen off, helium on, helium off.
struct KineticsTable
{
    std::vector<Kinetics> all;
    KineticsTable()
    {
        for (int i = 0; i < COMPARTMENTS; ++i) {
            // The order of these four has to match the index arithmetic in get.
            all.emplace_back(NITROGEN[i].on);
            all.emplace_back(NITROGEN[i].off);
            all.emplace_back(HELIUM[i].on);
            all.emplace_back(HELIUM[i].off);
        }
    }
    const Kinetics& get(int compartmentP, bool heliumP, bool onP) const
    {
        // Helium off in compartment 2 is entry 2 x 4 + 2 + 1 = 11.
        return all[compartmentP * 4 + (heliumP ? 2 : 0) + (onP ? 0 : 1)];
    }
};

const KineticsTable& kinetics()
{
    // Built on the first call and then shared by later runs, so the exponentials are computed once
    // per program.
    static const KineticsTable table;
    return table;
}

// Raises a percentage by one point but leaves 0 and 100 alone, so an absent gas stays absent.
// Nitrogen comes from the unraised figures: 21 % oxygen counts as 22 oxygen and 79 nitrogen.
int adjusted(int percentP)
{
    return percentP >= 1 && percentP <= 99 ? percentP + 1 : percentP;
}

int nitrogenOf(const Gas& gasP)
{
    return 100 - gasP.oxygen - gasP.helium;
}

// Pure oxygen has no inert part and gets -1, which ranks it below even a helium-free mix at 0.
// Trimix 21/35 gives 36 / (36 + 44) = 0.45.
double heliumShare(const Gas& gasP)
{
    const int helium = adjusted(gasP.helium);
    const int inert = helium + nitrogenOf(gasP);
    return inert <= 0 ? -1.0 : static_cast<double>(helium) / inert;
}

double weighted(const Gas& gasP, double nitrogenP, double heliumP)
{
    const int n = nitrogenOf(gasP);
    const int h = adjusted(gasP.helium);
    // Without inert gas there is nothing to weigh by; returning the helium value avoids a division
    // by zero.
    return n + h <= 0 ? heliumP : (n * nitrogenP + h * heliumP) / (n + h);
}

bool sameGas(const Gas& aP, const Gas& bP)
{
    return aP.oxygen == bP.oxygen && aP.helium == bP.helium;
}

class Simulator
{
public:
    Simulator(const Settings& settingsP, Dive& diveP) : m_settings(settingsP), m_dive(diveP)
    {
        m_dive.planned.clear();
        m_dive.ascent.clear();
        m_dive.depths.clear();
        m_dive.events.clear();
        m_dive.switches.clear();
        for (Compartment& c : m_model.compartments) {
            c.nitrogen = SURFACE_NITROGEN;
        }
    }

    void run(const std::vector<Level>& levelsP, const std::vector<Gas>& decoP)
    {
        bool haveGas = false;
        Gas last{};
        for (std::size_t i = 0; i < levelsP.size(); ++i) {
            const Level& level = levelsP[i];
            // Going down, the new gas is breathed before leaving; going up, only on arrival. The
            // first level counts as a descent, which gives the model its gas before the first
            // second.
            const bool descending = i == 0 || level.depth > levelsP[i - 1].depth;
            const auto breathe = [&] {
                if (!haveGas || !sameGas(last, level.gas)) {
                    setGas(level.gas);
                    last = level.gas;
                    haveGas = true;
                }
            };
            if (descending) {
                breathe();
            }
            if (!travel(level.depth)) {
                break;
            }
            if (!descending) {
                breathe();
            }
            bool stopped = false;
            // The level's time counts from the start of the dive, not from arrival: 1500 at 40 m
            // leaves about 1300 s there after a descent of about 200 s at 0.2 m/s.
            while (m_dive.depths.size() < level.time) {
                if (!canStep()) {
                    stopped = true;
                    break;
                }
                second(level.depth, m_dive.planned);
            }
            if (stopped) {
                break;
            }
        }
        // The ascent numbers its seconds from depths.size() - 1, which would wrap around on an
        // empty list.
        if (haveGas && !m_model.outOfBounds && !m_dive.depths.empty()) {
            ascend(last, decoP);
        }
    }

private:
    void setGas(const Gas& gasP)
    {
        m_model.gas = gasP;
        // The tolerated tensions follow the gas with the highest helium share so far, not the
        // current one. After trimix 10/70 (71 / 91 = 0.78), a switch to 18/45 (46 / 83 = 0.55)
        // leaves them as they are.
        if (m_model.referenceChanged || heliumShare(gasP) > heliumShare(m_model.reference)) {
            m_model.referenceChanged = false;
            m_model.reference = gasP;
            for (int i = 0; i < COMPARTMENTS; ++i) {
                Compartment& c = m_model.compartments[i];
                const double bubble = M_VALUE_FACTOR[m_settings.conservatism]; // first dive: factor 1
                c.mValue = weighted(gasP, NITROGEN[i].m0, HELIUM[i].m0) * bubble;
                c.mValue = std::max(c.mValue, (1.0 + 0.45) * SURFACE_NITROGEN);
                // The gradient factor scales only the part of the slope above 1: 2.4639 at factor
                // 0.8 becomes 1 + 1.4639 x 0.8 = 2.171.
                c.slope = (weighted(gasP, NITROGEN[i].slope, HELIUM[i].slope) - 1) *
                              GRADIENT_FACTOR[m_settings.conservatism] +
                          1;
            }
        }
    }

    static double subStep(double& pressureP, double inspiredP, double onP, double offP, int boundP,
                          bool& outP)
    {
        const double delta = inspiredP - pressureP;
        // The sign of the difference picks the half-time, so uptake and release can run at
        // different speeds.
        pressureP += (delta >= 0 ? onP : offP) * delta;
        if (boundP * pressureP > 65000) {
            outP = true;
        }
        return pressureP;
    }

    // Seconds until the summed tension reaches the tolerated one at constant inspired pressures:
    // -1 if it is already there, 6000 as no limit when the inspired sum does not exceed it.
    int noDecoTime(int iP, const Compartment& cP, double pN2P, double pHeP) const
    {
        const double tension = cP.nitrogen + cP.helium;
        if (tension >= cP.mValue) {
            return -1;
        }
        if (pN2P + pHeP <= cP.mValue) {
            return 6000;
        }
        const double margin = cP.mValue - tension;
        const double dN2 = pN2P - cP.nitrogen;
        const double dHe = pHeP - cP.helium;
        const Kinetics& n = kinetics().get(iP, false, dN2 >= 0);
        const Kinetics& h = kinetics().get(iP, true, dHe >= 0);
        int low = 0;
        int high = 7680;
        // Seven halvings take 7680 down to 60, so each probe falls on a cached slot. A limit at
        // 1000 s ends between 960 and 1020 and returns 990.
        while (high - low > 60) {
            const int middle = (low + high) / 2;
            if (n.slots[middle / 60] * dN2 + h.slots[middle / 60] * dHe >= margin) {
                high = middle;
            } else {
                low = middle;
            }
        }
        return (low + high) / 2;
    }

    void stepTissues(double depthP)
    {
        Model& m = m_model;
        m.depth = depthP;
        // Ceiling and no-decompression time are rebuilt as a maximum and a minimum over the
        // compartments, the latter capped at 6000. The out-of-bounds flag is not reset and stays
        // for the rest of the run.
        m.ceiling = 0;
        m.noDeco = 6000;
        const double ambient = 10 + depthP;
        const double ppO2 = adjusted(m.gas.oxygen) * ambient;
        const double pN2 = nitrogenOf(m.gas) * ambient;
        const double pHe = adjusted(m.gas.helium) * ambient;
        if (depthP > 0) {
            const double dose = std::trunc(ppO2 - 5);
            if (dose >= 1600) {
                m.cns += 1 / 3.0;
                m.otu += 0.67 / 60;
            } else {
                // At 40 m on 21 % oxygen the pressure is 22 x 50 = 1100, the dose 1095 and the row
                // 10. The test above keeps the row at 15 or less.
                const int row = dose > 0 ? static_cast<int>(dose) / 100 : 0;
                m.cns += CNS[row];
                m.otu += OTU[row];
            }
        } else {
            m.cns = m.cns * std::exp(std::log(0.5) / 4500);
            m.otu = std::max(m.otu - 1 / 1080.0, 0.0);
        }
        for (int i = 0; i < COMPARTMENTS; ++i) {
            Compartment& c = m.compartments[i];
            const KineticsTable& k = kinetics();
            bool out = false;
            subStep(c.nitrogen, pN2, k.get(i, false, true).oneSecond, k.get(i, false, false).oneSecond,
                    NITROGEN[i].bound, out);
            subStep(c.helium, pHe, k.get(i, true, true).oneSecond, k.get(i, true, false).oneSecond,
                    HELIUM[i].bound, out);
            c.outOfBounds = c.outOfBounds || out;
            c.noDeco = noDecoTime(i, c, pN2, pHe);
            // The excess over the surface limit, divided by the slope, is the extra ambient
            // pressure needed; 100 units are one metre. An excess of 200 at slope 1.25 gives a
            // ceiling of 1.6 m.
            const double excess = (c.nitrogen + c.helium - c.mValue) / c.slope;
            m.ceiling = std::max(m.ceiling, excess > 0 ? 0.01 * excess : 0);
            m.noDeco = std::min(m.noDeco, c.noDeco);
            m.outOfBounds = m.outOfBounds || c.outOfBounds;
        }
    }

    bool canStep()
    {
        const auto n = static_cast<std::uint32_t>(m_dive.depths.size());
        if (m_model.outOfBounds || n > MAX_SECONDS) {
            m_dive.events.push_back({5, n});
            return false;
        }
        return true;
    }

    void second(double depthP, std::vector<Model>& snapshotsP)
    {
        stepTissues(depthP);
        // Reported once per dive, when the first compartment passes its limit. The event is
        // numbered before the depth is added, so the list's size is this second's index, less one
        // during the ascent.
        if (!m_deco && m_model.noDeco < 0) {
            m_deco = true;
            m_dive.events.push_back({3, static_cast<std::uint32_t>(m_dive.depths.size() - m_ascending)});
        }
        m_dive.depths.push_back(depthP);
        snapshotsP.push_back(m_model);
    }

    void deepStops()
    {
        Ascent& a = m_model.ascent;
        // Returning 10 m below the shallowest depth since the first finished deep stop starts the
        // series afresh; 1000 stands for no limit yet.
        if (a.depth >= a.deepStopLimit) {
            a.deepStopDepth = 0;
            a.deepStopLeft = 0;
            a.deepStops = 0;
            a.deepStopLimit = 1000;
            a.atDeepStop = false;
        }
        const double ceiling = m_model.ceiling;
        if (ceiling > 0 || a.depth >= 20) {
            const double distance = a.depth - ceiling;
            const double candidate = a.depth - distance / 2;
            // The stop lies halfway to the ceiling: from 40 m with a ceiling of 10 m it is 25 m,
            // and once that is served, 17.5 m. A pending stop is only replaced by a deeper one.
            if (distance >= 10 && candidate > a.deepStopDepth && candidate >= 10) {
                static constexpr int TIMES[] = {60, 120, 120, 180};
                a.deepStopDepth = candidate;
                a.deepStopLeft = TIMES[std::min(a.deepStops, 3)];
                if (a.maxDepth > 75) {
                    // A maximum depth of 100 m adds 25 x 60 / 22.5, cut to 66 s.
                    a.deepStopLeft += static_cast<int>(std::trunc((a.maxDepth - 75) * 60 / 22.5));
                }
            }
        }
        if (a.deepStops > 0) {
            a.deepStopLimit = std::min(a.deepStopLimit, a.depth + 10);
        }
    }

    // One second of movement toward the target; false once it is reached.
    bool move(double targetP)
    {
        Ascent& a = m_model.ascent;
        a.atDeepStop = false;
        if (a.depth < targetP) {
            a.depth += m_settings.descentRate;
            const bool reached = a.depth >= targetP;
            if (reached) {
                a.depth = targetP;
            }
            a.maxDepth = std::max(a.maxDepth, a.depth);
            deepStops();
            return !reached;
        }
        const double stop = m_model.ceiling > 0 ? m_model.ceiling + 0.6 : 0;
        // Rises at most 10 m a minute. If the ceiling plus 0.6 m is already below the diver, the
        // difference is negative and moves him down to it.
        a.depth -= std::min(a.depth - stop, 1 / 6.0);
        bool onTheWay = true;
        // The order of these cases matters: a ceiling holds the last stop first, then the 180 s
        // run down, and deep stops and the target come after. A held second still counts as being
        // on the way.
        if (a.depth <= m_settings.lastStop && stop > 0) {
            a.depth = m_settings.lastStop;
        } else if (a.depth <= m_settings.lastStop && a.maxDepth >= 10 && a.stop180 > 0) {
            a.stop180 -= 1;
            a.depth = m_settings.lastStop;
        } else if (a.deepStopDepth != 0 && a.depth <= a.deepStopDepth) {
            a.depth = a.deepStopDepth;
            a.atDeepStop = true;
            if (--a.deepStopLeft <= 0) {
                a.deepStops += 1;
                a.deepStopDepth = 0;
            }
        } else if (a.depth <= targetP) {
            a.depth = targetP;
            onTheWay = false;
        }
        deepStops();
        return onTheWay;
    }

    bool travel(double targetP)
    {
        bool atDeepStop = false;
        for (;;) {
            if (!canStep()) {
                return false;
            }
            if (m_model.ascent.atDeepStop && !atDeepStop) {
                m_dive.events.push_back({6, static_cast<std::uint32_t>(m_dive.depths.size())});
            }
            atDeepStop = m_model.ascent.atDeepStop;
            second(m_model.ascent.depth, m_dive.planned);
            if (!move(targetP)) {
                return true;
            }
        }
    }

    void ascend(const Gas& lastP, const std::vector<Gas>& decoP)
    {
        std::vector<std::pair<double, std::size_t>> switches; // switch depth, index into decoP
        for (std::size_t i = 0; i < decoP.size(); ++i) {
            // With a limit of 1.6 bar, 50 % oxygen is due at 1600 / 51 - 10 = 21.4 m and pure
            // oxygen at 6 m.
            switches.emplace_back(m_settings.maxPPO2Deco * 1000 / adjusted(decoP[i].oxygen) - 10, i);
        }
        std::sort(switches.begin(), switches.end(), [](const auto& aP, const auto& bP) {
            // Deepest switch first. At equal depths the later list entry comes first, so the
            // earlier one is set last and is the gas breathed.
            return aP.first != bP.first ? aP.first > bP.first : aP.second > bP.second;
        });
        std::size_t next = 0;
        if (!switches.empty() && sameGas(decoP[switches.front().second], lastP)) {
            next = 1;
        }
        // The ascent's first second is the last second of the planned part.
        m_ascending = 1;
        bool atDeepStop = m_model.ascent.atDeepStop;
        for (;;) {
            const auto n = static_cast<std::uint32_t>(m_dive.depths.size() - 1);
            bool switched = false;
            // Several gases may be due at once; they are set in turn and share one switch stop.
            while (next < switches.size() && switches[next].first >= m_model.ascent.depth) {
                setGas(decoP[switches[next++].second]);
                switched = true;
            }
            if (switched) {
                m_dive.switches.push_back(n);
                for (int i = 0; i < m_settings.gasSwitchStop; ++i) {
                    second(m_model.ascent.depth, m_dive.ascent);
                }
            }
            if (m_model.ascent.atDeepStop && !atDeepStop) {
                m_dive.events.push_back({6, n - 1});
            }
            atDeepStop = m_model.ascent.atDeepStop;
            if (m_model.outOfBounds || n > MAX_SECONDS) {
                m_dive.events.push_back({5, n});
                return;
            }
            second(m_model.ascent.depth, m_dive.ascent);
            if (!move(0)) {
                return;
            }
        }
    }

    Settings m_settings;
    Model m_model;
    Dive& m_dive;
    bool m_deco = false;
    std::size_t m_ascending = 0;
};

} // namespace

void simulate(const Settings& settingsP, const std::vector<Level>& levelsP, const std::vector<Gas>& decoP,
              Dive& diveP)
{
    Simulator(settingsP, diveP).run(levelsP, decoP);
}

} // namespace Halvex::Bench::Lean
