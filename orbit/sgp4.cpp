/*
 * Predicts a near-earth satellite's position and velocity from its mean elements. The constructor
 * works out once what does not depend on time: the recovered mean motion, the drag coefficients
 * and the secular rates. At applies them to the elements for one moment, solves Kepler's equation,
 * adds the periodic terms and turns the result into a state vector. Lengths are in earth radii and
 * angular rates in radians a minute until the final conversion. At changes no member and starts
 * from the epoch on each call, so times may be asked for in any order.
 */
#include "sgp4.h"

#include <cmath>
#include <numbers>
#include <string>

namespace orbanex {

namespace {

// WGS 72, as the element sets are made.
constexpr double kMu = 398600.8;          // km³/s²
constexpr double kEarthRadius = 6378.135; // km
constexpr double kJ2 = 0.001082616;
constexpr double kJ3 = -0.00000253881;
constexpr double kJ4 = -0.00000165597;
constexpr double kJ3OverJ2 = kJ3 / kJ2;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kTwoThirds = 2.0 / 3.0;
// The period from which an orbit is deep space, in minutes.
constexpr double kDeepSpacePeriod = 225;

// Earth radii a minute, the unit of speed the model works in.
double Xke()
{
    // About 0.0744. With the semi-major axis a in earth radii, Kepler's third law reads n = xke /
    // a^1.5 in radians a minute, the form used in both directions below.
    return 60.0 / std::sqrt(kEarthRadius * kEarthRadius * kEarthRadius / kMu);
}

} // namespace

Sgp4::Sgp4(const ElementSet& elements)
    : elements_(elements)
{
    const double xke = Xke();
    const double ecco = elements.eccentricity;
    const double inclo = elements.inclination;
    // Comes before the arithmetic because the mean motion is divided by, and an eccentricity of 1
    // would make omeosq, also a divisor, zero.
    if (elements.meanMotion <= 0 || ecco < 0 || ecco >= 1)
        throw OrbitRefused("the element set's mean motion or eccentricity is out of range");

    // The mean motion and semi-major axis with the Kozai terms taken out.
    const double eccsq = ecco * ecco;
    const double omeosq = 1 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(inclo);
    const double cosio2 = cosio * cosio;
    // A first axis straight from the Kozai mean motion. The J2 correction is worked out at this
    // axis, then once more at the improved axis adel, and the second result gives no_.
    const double ak = std::pow(xke / elements.meanMotion, kTwoThirds);
    const double d1 = 0.75 * kJ2 * (3 * cosio2 - 1) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1 - del * del - del * (1.0 / 3.0 + 134 * del * del / 81));
    del = d1 / (adel * adel);
    no_ = elements.meanMotion / (1 + del);
    // The test uses the recovered mean motion, not the one in the element set, so an orbit close
    // to the limit is judged by no_.
    if (kTwoPi / no_ >= kDeepSpacePeriod)
        throw OrbitRefused("a deep-space orbit (a period of " +
                           std::to_string(static_cast<int>(kTwoPi / no_)) +
                           " minutes): only near-earth orbits, under 225 minutes, are followed");
    ao_ = std::pow(xke / no_, kTwoThirds);
    const double sinio = std::sin(inclo);
    const double po = ao_ * omeosq;
    const double con42 = 1 - 5 * cosio2;
    // Equals 3 cos² i - 1: 2 for an equatorial orbit, -1 for a polar one.
    con41_ = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    // Perigee distance from the earth's centre, in earth radii; 1 is the surface.
    const double rp = ao_ * (1 - ecco);

    // The drag's atmosphere: its reference height lowered for a low perigee.
    simple_ = rp < 220 / kEarthRadius + 1;
    double sfour = 78 / kEarthRadius + 1;
    double qzms24 = std::pow((120 - 78) / kEarthRadius, 4);
    const double perigee = (rp - 1) * kEarthRadius;
    // Here sfour is for a moment a height in kilometres: 62 for a perigee of 140, never under 20.
    // The two branches meet at 98, and at 156 the value joins the usual 78. qzms24 must be taken
    // before sfour is turned into earth radii.
    if (perigee < 156) {
        sfour = perigee < 98 ? 20 : perigee - 78;
        qzms24 = std::pow((120 - sfour) / kEarthRadius, 4);
        sfour = sfour / kEarthRadius + 1;
    }
    const double pinvsq = 1 / posq;
    const double tsi = 1 / (ao_ - sfour);
    eta_ = ao_ * ecco * tsi;
    const double etasq = eta_ * eta_;
    const double eeta = ecco * eta_;
    // The absolute value keeps the power of 3.5 below from being taken of a negative number, which
    // would give NaN.
    const double psisq = std::fabs(1 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * no_ *
                       (ao_ * (1 + 1.5 * etasq + eeta * (4 + etasq)) +
                        0.375 * kJ2 * tsi / psisq * con41_ * (8 + 3 * etasq * (8 + etasq)));
    const double bstar = elements.bstar;
    cc1_ = bstar * cc2;
    // The term divides by the eccentricity, so for a nearly circular orbit it is dropped rather
    // than allowed to grow without bound. xmcof_ below does the same, as eeta also shrinks with
    // the eccentricity.
    const double cc3 = ecco > 1.0e-4 ? -2 * coef * tsi * kJ3OverJ2 * no_ * sinio / ecco : 0;
    x1mth2_ = 1 - cosio2;
    const double argpo = elements.argumentOfPerigee;
    cc4_ = 2 * no_ * coef1 * ao_ * omeosq *
           (eta_ * (2 + 0.5 * etasq) + ecco * (0.5 + 2 * etasq) -
            kJ2 * tsi / (ao_ * psisq) *
                (-3 * con41_ * (1 - 2 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * x1mth2_ * (2 * etasq - eeta * (1 + etasq)) * std::cos(2 * argpo)));
    cc5_ = 2 * coef1 * ao_ * omeosq * (1 + 2.75 * (etasq + eeta) + eeta * etasq);

    // The secular rates of the mean anomaly, the argument of perigee and the node.
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * kJ2 * pinvsq * no_;
    const double temp2 = 0.5 * temp1 * kJ2 * pinvsq;
    const double temp3 = -0.46875 * kJ4 * pinvsq * pinvsq * no_;
    // The mean anomaly's rate is the mean motion itself plus small J2 and J4 corrections; the
    // rates of perigee and node consist of such corrections alone.
    mdot_ = no_ + 0.5 * temp1 * rteosq * con41_ +
            0.0625 * temp2 * rteosq * (13 - 78 * cosio2 + 137 * cosio4);
    argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7 - 114 * cosio2 + 395 * cosio4) +
               temp3 * (3 - 36 * cosio2 + 49 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    nodedot_ = xhdot1 + (0.5 * temp2 * (4 - 19 * cosio2) + 2 * temp3 * (3 - 7 * cosio2)) * cosio;
    omgcof_ = bstar * cc3 * std::cos(argpo);
    xmcof_ = ecco > 1.0e-4 ? -kTwoThirds * coef * bstar / eeta : 0;
    nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
    t2cof_ = 1.5 * cc1_;
    // An inclination of 180 degrees would divide by zero.
    const double onePlusCos = std::fabs(cosio + 1) > 1.5e-12 ? 1 + cosio : 1.5e-12;
    xlcof_ = -0.25 * kJ3OverJ2 * sinio * (3 + 5 * cosio) / onePlusCos;
    aycof_ = -0.5 * kJ3OverJ2 * sinio;
    // This and sinmao_ hold values at the epoch. At subtracts them, so that the drag corrections
    // built on them are zero at t = 0.
    delmo_ = std::pow(1 + eta_ * std::cos(elements.meanAnomaly), 3);
    sinmao_ = std::sin(elements.meanAnomaly);
    x7thm1_ = 7 * cosio2 - 1;

    // For a low perigee these coefficients stay at zero, and At skips their terms by the same
    // flag. The two tests must agree.
    if (!simple_) {
        const double cc1sq = cc1_ * cc1_;
        d2_ = 4 * ao_ * tsi * cc1sq;
        const double temp = d2_ * tsi * cc1_ / 3;
        d3_ = (17 * ao_ + sfour) * temp;
        d4_ = 0.5 * temp * ao_ * tsi * (221 * ao_ + 31 * sfour) * cc1_;
        t3cof_ = d2_ + 2 * cc1sq;
        t4cof_ = 0.25 * (3 * d3_ + cc1_ * (12 * d2_ + 10 * cc1sq));
        t5cof_ = 0.2 * (3 * d4_ + 12 * cc1_ * d3_ + 6 * d2_ * d2_ + 15 * cc1sq * (2 * d2_ + cc1sq));
    }
}

OrbitState Sgp4::At(double t) const
{
    const double xke = Xke();
    const ElementSet& e = elements_;

    // The secular effects of gravity and drag.
    const double xmdf = e.meanAnomaly + mdot_ * t;
    const double argpdf = e.argumentOfPerigee + argpdot_ * t;
    const double nodedf = e.rightAscension + nodedot_ * t;
    double argpm = argpdf;
    double mm = xmdf;
    const double t2 = t * t;
    double nodem = nodedf + nodecf_ * t2;
    // Drag enters in three ways: tempa scales the axis (by its square), tempe is taken off the
    // eccentricity, and templ, times no_, moves the satellite ahead along its orbit.
    double tempa = 1 - cc1_ * t;
    double tempe = e.bstar * cc4_ * t;
    double templ = t2cof_ * t2;
    if (!simple_) {
        const double delomg = omgcof_ * t;
        const double delm = xmcof_ * (std::pow(1 + eta_ * std::cos(xmdf), 3) - delmo_);
        // What is added to the mean anomaly is taken off the argument of perigee, so their sum,
        // the place along the orbit, is unchanged by this step.
        mm = xmdf + delomg + delm;
        argpm = argpdf - delomg - delm;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
        tempe = tempe + e.bstar * cc5_ * (std::sin(mm) - sinmao_);
        templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
    }
    const double am = std::pow(xke / no_, kTwoThirds) * tempa * tempa;
    const double nm = xke / std::pow(am, 1.5);
    double em = e.eccentricity - tempe;
    // Keeps the square roots and divisions below within range, and also refuses an axis that has
    // shrunk under 0.95 earth radii. An eccentricity slightly below zero is let through, as drag
    // can take a nearly circular orbit there: -0.0005 is raised to 0.000001 next.
    if (em >= 1 || em < -0.001 || am < 0.95)
        throw OrbitRefused("the orbit's eccentricity left its range " + std::to_string(t) +
                           " minutes from the epoch");
    if (em < 1.0e-6)
        em = 1.0e-6;
    mm = mm + no_ * templ;
    // The sum is formed before the angles are wrapped, and the mean anomaly is then recovered from
    // it, so the three still add up to the same longitude but for whole turns. fmod keeps the
    // sign, so an angle may be negative.
    double xlm = mm + argpm + nodem;
    nodem = std::fmod(nodem, kTwoPi);
    argpm = std::fmod(argpm, kTwoPi);
    xlm = std::fmod(xlm, kTwoPi);
    mm = std::fmod(xlm - argpm - nodem, kTwoPi);
    const double sinim = std::sin(e.inclination);
    const double cosim = std::cos(e.inclination);

    // The long-period periodics, then Kepler's equation in the elements that have them.
    const double axnl = em * std::cos(argpm);
    double temp = 1 / (am * (1 - em * em));
    const double aynl = em * std::sin(argpm) + temp * aycof_;
    const double xl = mm + argpm + nodem + temp * xlcof_ * axnl;
    const double u = std::fmod(xl - nodem, kTwoPi);
    double eo1 = u;
    // Any value above the tolerance would do; it only lets the loop begin.
    double tem5 = 9999.9;
    double sineo1 = 0;
    double coseo1 = 0;
    // Newton's method for E + aynl cos E - axnl sin E = u, where E is counted from the node. It
    // ends once a correction is under 1e-12 or after ten steps. A step is held to 0.95 radian so
    // that a poor start cannot throw it far off. The sine and cosine kept are those from before
    // the last correction.
    for (int step = 1; std::fabs(tem5) >= 1.0e-12 && step <= 10; ++step) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = 1 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= 0.95)
            tem5 = tem5 > 0 ? 0.95 : -0.95;
        eo1 = eo1 + tem5;
    }

    // The short-period periodics.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1 - el2);
    // Negative when el2 exceeds 1; it must be caught before the roots of pl and 1 - el2.
    if (pl < 0)
        throw OrbitRefused("the orbit's semi-latus rectum fell below zero " + std::to_string(t) +
                           " minutes from the epoch");
    const double rl = am * (1 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1 - el2);
    temp = esine / (1 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    // atan2 takes the signs of both arguments and so finds the right quadrant over the full turn.
    double su = std::atan2(sinu, cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1 - 2 * sinu * sinu;
    temp = 1 / pl;
    const double temp1 = 0.5 * kJ2 * temp;
    const double temp2 = temp1 * temp;
    const double mrt = rl * (1 - 1.5 * temp2 * betal * con41_) + 0.5 * temp1 * x1mth2_ * cos2u;
    su = su - 0.25 * temp2 * x7thm1_ * sin2u;
    const double xnode = nodem + 1.5 * temp2 * cosim * sin2u;
    const double xinc = e.inclination + 1.5 * temp2 * cosim * sinim * cos2u;
    const double mvt = rdotl - nm * temp1 * x1mth2_ * sin2u / xke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2_ * cos2u + 1.5 * con41_) / xke;
    // mrt is the distance from the earth's centre in earth radii, so under 1 means below 6378.135
    // km.
    if (mrt < 1)
        throw OrbitRefused("the satellite has decayed " + std::to_string(t) +
                           " minutes from the epoch");

    // Position and velocity from the orientation of the orbit.
    const double sinsu = std::sin(su);
    const double cossu = std::cos(su);
    const double snod = std::sin(xnode);
    const double cnod = std::cos(xnode);
    const double sini = std::sin(xinc);
    const double cosi = std::cos(xinc);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    // Two perpendicular unit vectors in the orbit's plane: along points from the earth's centre to
    // the satellite, across a quarter turn ahead in the direction of motion.
    const std::array<double, 3> along{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu,
                                      sini * sinsu};
    const std::array<double, 3> across{xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu,
                                       sini * cossu};
    // About 7.905 km/s, the model's unit of speed.
    const double kmPerSecond = kEarthRadius * xke / 60;
    OrbitState state;
    for (std::size_t i = 0; i < 3; ++i) {
        state.position[i] = mrt * along[i] * kEarthRadius;
        // The radial speed goes with along and the speed at right angles to it with across.
        state.velocity[i] = (mvt * along[i] + rvdot * across[i]) * kmPerSecond;
    }
    return state;
}

} // namespace orbanex
