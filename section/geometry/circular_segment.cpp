// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/geometry/circular_segment.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace
{

// The Taylor coefficients of the four integrals in the half angle phi, from a computer
// algebra system's series of the closed forms below, to 24 digits. Each series has the
// form phi^k (c0 + c1 phi^2 + c2 phi^4 + ...); its terms shrink by about (phi / pi)^2, so
// at phi = 1 the twenty-eight of them reach below the last bit of an 80-bit value.
// phi^1 times a series in phi^2
constexpr Extended kArea[] = {
    0.166666666666666666666667L,       0.0222222222222222222222222L,
    0.00317460317460317460317460L,     0.000423280423280423280423280L,
    0.0000534444978889423333867778L,   0.00000649321284241919162554083L,
    0.000000767408174815582222989630L, 8.88584351599187163042335e-8L,
    1.01285309325640467843938e-8L,     1.14025756022960914329319e-9L,
    1.27085379294514432530929e-10L,    1.40470240918949303755257e-11L,
    1.54186613101518752917685e-12L,    1.68240907333153943253643e-13L,
    1.82639655218875265483414e-14L,    1.97389504361376597647197e-15L,
    2.12497218555376876329111e-16L,    2.27969679216657134836608e-17L,
    2.43813887176849722806636e-18L,    2.60036964601372735885626e-19L,
    2.76646156963614914088281e-20L,    2.93648835057313444880038e-21L,
    3.11052497042538563898598e-22L,    3.28864770524394161379141e-23L,
    3.47093414664555435514330e-24L,    3.65746322326044316044245e-25L,
    3.84831522251724391311078e-26L,    4.04357181277024472816883e-27L,
};
// phi^2 times a series in phi^2
constexpr Extended kT[] = {
    0.0166666666666666666666667L,      0.00396825396825396825396825L,
    0.000740740740740740740740741L,    0.000120250120250120250120250L,
    0.0000178563353166527769702373L,   0.00000249407656815064222471630L,
    0.000000333219131849695186140876L, 4.30462564633971988336736e-8L,
    5.41622341109064343064266e-9L,     6.67198241296200770787377e-10L,
    8.07703885283958496592726e-11L,    9.63666331884492205735532e-12L,
    1.13562612449878911696209e-12L,    1.32413750033684567475475e-13L,
    1.52976865880066863176578e-14L,    1.75310205308185922971517e-15L,
    1.99473469314574992982032e-16L,    2.25527845638585993596139e-17L,
    2.53536040486338417488485e-18L,    2.83562310887705286940488e-19L,
    3.15672497686611953246041e-20L,    3.49934059172855884385923e-21L,
    3.86416105366163139620491e-22L,    4.25189432964080408505054e-23L,
    4.66326560965706502956412e-24L,    5.09901766983534818487178e-25L,
    5.55991124255908650123214e-26L,    6.04672539372813502849444e-27L,
};
// phi^1 times a series in phi^2
constexpr Extended kSs[] = {
    0.00833333333333333333333333L,     0.00158730158730158730158730L,
    0.000317460317460317460317460L,    0.0000577200577200577200577201L,
    0.00000966699379397792096204795L,  0.00000151758881917612076342235L,
    0.000000226353167529638117873412L, 3.23999391072614124017921e-8L,
    4.48418968050815118899840e-9L,     6.03509266089734356626697e-10L,
    7.93347469549676302097886e-11L,    1.02219559893405441563356e-11L,
    1.29450605699932102375797e-12L,    1.61492746178180076356956e-13L,
    1.98831067984203381699197e-14L,    2.41971503092638588863989e-15L,
    2.91441465635455276571592e-16L,    3.47790505091906371012400e-17L,
    4.11590976069071232807045e-18L,    4.83438725004566008896048e-19L,
    5.63953794158388206267583e-20L,    6.53781143277623848244194e-21L,
    7.53591389328585124435049e-22L,    8.64081564700010573734240e-23L,
    9.85975894289578357638955e-24L,    1.12002659189457728655740e-24L,
    1.26701467633628297908186e-25L,    1.42775080775644085968274e-26L,
};
// phi^3 times a series in phi^2
constexpr Extended kTt[] = {
    0.00238095238095238095238095L,     0.000793650793650793650793651L,
    0.000182780182780182780182780L,    0.0000349738444976540214635453L,
    0.00000596464088527580591072655L,  0.000000939913793944295033619652L,
    0.000000139785086746327382932902L, 1.98888156693997442488935e-8L,
    2.73248194039126949731019e-9L,     3.64902389951209542916211e-10L,
    4.75980239237289881877964e-11L,    6.08706375224280823649563e-12L,
    7.65403504057611895971368e-13L,    9.48495426116298092125134e-14L,
    1.16051013937284879490814e-14L,    1.40408302353843216377568e-15L,
    1.68196010565536757135285e-16L,    1.99700140855114373333356e-17L,
    2.35218438387248686050884e-18L,    2.75060743155103730281584e-19L,
    3.19549350762379088000096e-20L,    3.69019382238229098120059e-21L,
    4.23819163086895432832641e-22L,    4.84310611778175292931619e-23L,
    5.50869637889137535377592e-24L,    6.23886550111848379758153e-25L,
    7.03766474346294818020948e-26L,    7.90929782102204123424539e-27L,
};

constexpr Extended kSeriesBelow = 1;

constexpr std::size_t kTerms = std::size(kArea);
static_assert(std::size(kT) == kTerms && std::size(kSs) == kTerms && std::size(kTt) == kTerms);

// How many terms keep every bit. No table's coefficients shrink slower than by 3 from one to
// the next, so the terms from the k-th on add less than 1.5 (phi^2 / 3)^k of the first: a
// flat arc needs a handful.
std::size_t termsFor(Extended phiSquared)
{
    const Extended ratio = phiSquared / 3;
    Extended tail = Extended{1.5} * ratio;
    std::size_t terms = 1;
    while (terms < kTerms && tail > 0x1p-66) {
        tail *= ratio;
        ++terms;
    }
    return terms;
}

Extended series(const Extended (&coefficients)[kTerms], Extended phiSquared, std::size_t terms)
{
    Extended sum = 0;
    for (std::size_t k = terms; k-- > 0;)
        sum = sum * phiSquared + coefficients[k];
    return sum;
}

// The closed forms, for half angles from 1 up to pi.
SegmentIntegrals closedForm(Extended phi, Extended sinPhi, Extended cosPhi)
{
    // The circle of radius R through the chord's ends, its centre at distance d = R cos phi
    // from the chord (negative beyond a half circle).
    const Extended R = 1 / (2 * sinPhi);
    const Extended d = R * cosPhi;
    const Extended R2 = R * R;
    const Extended R4 = R2 * R2;
    const Extended sinCos = sinPhi * cosPhi;
    // About the centre, x along the axis of symmetry: the area, the first moment of x
    // (2/3 R^3 sin^3 phi = 1/12 for a unit chord) and the second moments, by integrating in
    // polar coordinates from the chord (r = R cos phi / cos angle) out to R.
    SegmentIntegrals segment;
    segment.area = R2 * (phi - sinCos);
    constexpr Extended xMoment = 1.0L / 12;
    const Extended xx = R4 / 4 * (phi + sinCos - 2 * sinCos * cosPhi * cosPhi);
    segment.ss = R4 / 4 * (phi - sinCos - 2 * sinCos * sinPhi * sinPhi / 3);
    // Then moved from the centre to the chord, t = x - d.
    segment.t = xMoment - d * segment.area;
    segment.tt = xx - 2 * d * xMoment + d * d * segment.area;
    return segment;
}

SegmentIntegrals seriesForm(Extended phi)
{
    const Extended p2 = phi * phi;
    const std::size_t terms = termsFor(p2);
    SegmentIntegrals segment;
    segment.area = phi * series(kArea, p2, terms);
    segment.t = p2 * series(kT, p2, terms);
    segment.ss = phi * series(kSs, p2, terms);
    segment.tt = phi * p2 * series(kTt, p2, terms);
    return segment;
}

} // namespace

SegmentIntegrals unitSegment(double bulge)
{
    const Extended b = extended::fabs(Extended{bulge});
    if (b == 0)
        return {};
    const Extended phi = 2 * extended::atan(b);
    if (phi < kSeriesBelow)
        return seriesForm(phi);
    // sin and cos from the bulge itself, so that a half circle has cos phi = 0 exactly.
    return closedForm(phi, 2 * b / (1 + b * b), (1 - b * b) / (1 + b * b));
}

SegmentIntegrals unitSegmentOfHalfAngle(Extended phi)
{
    if (!(phi > 0))
        return {};
    if (phi < kSeriesBelow)
        return seriesForm(phi);
    return closedForm(phi, extended::sin(phi), extended::cos(phi));
}
