#include "werte/arcs/circular_segment.h"

#include <cmath>
#include <cstddef>

namespace
{

// The Taylor coefficients of the four integrals in the half angle phi, from a computer
// algebra system's series of the closed forms below, to 24 digits. Each series has the
// form phi^k (c0 + c1 phi^2 + c2 phi^4 + ...); its terms shrink by about (phi / pi)^2, so
// at phi = 1/2 the eighteen of them reach far below the last bit of an 80-bit value.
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
};

constexpr Extended kSeriesBelow = 0.5L;

template <std::size_t N> Extended series(const Extended (&coefficients)[N], Extended phiSquared)
{
    Extended sum = 0;
    for (std::size_t k = N; k-- > 0;)
        sum = sum * phiSquared + coefficients[k];
    return sum;
}

} // namespace

SegmentIntegrals unitSegment(double bulge)
{
    const Extended b = std::fabs(Extended{bulge});
    if (b == 0)
        return {};
    const Extended phi = 2 * std::atan(b);
    SegmentIntegrals segment;
    if (phi < kSeriesBelow) {
        const Extended p2 = phi * phi;
        segment.area = phi * series(kArea, p2);
        segment.t = p2 * series(kT, p2);
        segment.ss = phi * series(kSs, p2);
        segment.tt = phi * p2 * series(kTt, p2);
        return segment;
    }
    // The circle of radius R through the chord's ends, its centre at distance d = R cos phi
    // from the chord (negative beyond a half circle); sin and cos from the bulge itself, so a
    // half circle has cos phi = 0 exactly.
    const Extended sinPhi = 2 * b / (1 + b * b);
    const Extended cosPhi = (1 - b * b) / (1 + b * b);
    const Extended R = 1 / (2 * sinPhi);
    const Extended d = R * cosPhi;
    const Extended R2 = R * R;
    const Extended R4 = R2 * R2;
    const Extended sinCos = sinPhi * cosPhi;
    // About the centre, x along the axis of symmetry: the area, the first moment of x
    // (2/3 R^3 sin^3 phi = 1/12 for a unit chord) and the second moments, by integrating in
    // polar coordinates from the chord (r = R cos phi / cos angle) out to R.
    segment.area = R2 * (phi - sinCos);
    constexpr Extended xMoment = 1.0L / 12;
    const Extended xx = R4 / 4 * (phi + sinCos - 2 * sinCos * cosPhi * cosPhi);
    segment.ss = R4 / 4 * (phi - sinCos - 2 * sinCos * sinPhi * sinPhi / 3);
    // Then moved from the centre to the chord, t = x - d.
    segment.t = xMoment - d * segment.area;
    segment.tt = xx - 2 * d * xMoment + d * d * segment.area;
    return segment;
}
