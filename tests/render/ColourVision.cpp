/*
 * Turns sRGB bytes into the colour a dichromat would see, and measures how far apart two colours
 * look. Both simulate and toLab first undo the sRGB encoding with toLinear, since their matrices
 * work on linear light. simulate then encodes back to bytes, while toLab goes on to the CIELAB
 * values that ciede2000 compares. Nothing here keeps state, and alpha stays out of the arithmetic.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilecrest_test {

namespace {

using Matrix = double[3][3];

// In all three matrices each row sums to 1 within rounding, so greys stay grey.
constexpr Matrix protanopia = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr Matrix deuteranopia = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix tritanopia = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

double toLinear(std::uint8_t byte) {
    const double c = byte / 255.0;
    // Byte 10 (0.039) takes the straight part, byte 11 (0.043) the power curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t toByte(double linear) {
    // The matrices' negative and above-one weights can leave the range: pure green gives
    // protanopia a red of 1.052583. Unclamped, the encoded value might not fit a byte.
    const double c = std::clamp(linear, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255.0));
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Takes b before a, as atan2 does; an angle of -90 comes back as 270.
double hueDegrees(double b, double a) {
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

const char* nameOf(Dichromacy kind) {
    switch (kind) {
    case Dichromacy::Protanopia:
        return "protanopia";
    case Dichromacy::Deuteranopia:
        return "deuteranopia";
    case Dichromacy::Tritanopia:
        return "tritanopia";
    }
    return "";
}

engine::Color4B simulate(engine::Color4B colour, Dichromacy kind) {
    // Any kind but the first two gets the tritanopia matrix.
    const Matrix& m = kind == Dichromacy::Protanopia     ? protanopia
                      : kind == Dichromacy::Deuteranopia ? deuteranopia
                                                         : tritanopia;
    const double rgb[3] = {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2];
    return {toByte(out[0]), toByte(out[1]), toByte(out[2]), colour.a};
}

Lab toLab(engine::Color4B colour) {
    const double r = toLinear(colour.r);
    const double g = toLinear(colour.g);
    const double b = toLinear(colour.b);
    // Dividing by the white point brings white to about 1 on each axis, hence l near 100 and a and
    // b near 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        // The two branches meet at the threshold: 216/24389 gives 6/29 by the cube root and (8 +
        // 16)/116 by the line.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Sharma, Wu and Dalal's formulation, with their test data's conventions for hues of grey.
double ciede2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near 0.5 for greys and near 0 for strong colours, so only weak colours have their a axis
    // stretched.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double c1p = std::hypot(a1, first.b);
    const double c2p = std::hypot(a2, second.b);
    const double h1 = hueDegrees(first.b, a1);
    const double h2 = hueDegrees(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = c2p - c1p;
    double dh = 0.0;
    // A grey has no hue, so dh stays 0; otherwise the shorter way round is taken: 350 to 20 is
    // -330, made 30.
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));

    const double lMean = (first.l + second.l) / 2.0;
    const double cMeanP = (c1p + c2p) / 2.0;
    // If one colour is grey its hue is 0, so the sum is the other's hue. Otherwise the mean lies
    // on the shorter arc: 350 and 20 give 5, not 185.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        if (std::abs(h1 - h2) <= 180.0)
            hMean = (h1 + h2) / 2.0;
        else
            hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
                     0.32 * std::cos(radians(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMeanP, 7.0);
    const double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * (lMean - 50.0) * (lMean - 50.0) / std::sqrt(20.0 + (lMean - 50.0) * (lMean - 50.0));
    const double sc = 1.0 + 0.045 * cMeanP;
    const double sh = 1.0 + 0.015 * cMeanP * t;
    // Couples chroma and hue differences, most strongly for saturated colours with a mean hue near
    // 275, where dTheta peaks at 30.
    const double rt = -std::sin(radians(2.0 * dTheta)) * rc;
    const double lTerm = dL / sl;
    const double cTerm = dC / sc;
    const double hTerm = dH / sh;
    return std::sqrt(lTerm * lTerm + cTerm * cTerm + hTerm * hTerm + rt * cTerm * hTerm);
}

} // namespace tilecrest_test
