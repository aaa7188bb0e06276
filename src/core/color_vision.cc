#include "core/color_vision.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kicklex::core {

namespace {

using Matrix = std::array<Rgb, 3>;

Rgb times(const Matrix& m, const Rgb& v) {
  Rgb out{};
  for (std::size_t row = 0; row < 3; ++row) out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
  return out;
}

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", IEEE Transactions on Visualization
// and Computer Graphics 15(6), 2009: their matrices for severity 1.0, on
// linear RGB, in the order of ColorVision.
constexpr std::array<Matrix, 3> MACHADO_2009 = {{
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
}};

// The inverse of linear_light.
double gamma_encoded(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Linear sRGB to CIE XYZ (IEC 61966-2-1); its white, red, green and blue
// together, is the D65 white that CIELAB is taken against.
constexpr Matrix XYZ_FROM_LINEAR = {{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};

double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

Rgb simulate(ColorVision vision, Rgb color) {
  for (double& channel : color) channel = linear_light(channel);
  Rgb seen = times(MACHADO_2009[static_cast<std::size_t>(vision)], color);
  for (double& channel : seen) channel = gamma_encoded(std::clamp(channel, 0.0, 1.0));
  return seen;
}

Lab lab(Rgb color) {
  for (double& channel : color) channel = linear_light(channel);
  const Rgb xyz = times(XYZ_FROM_LINEAR, color), white = times(XYZ_FROM_LINEAR, {1, 1, 1});
  Rgb f{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double t = xyz[i] / white[i], delta = 6.0 / 29;
    f[i] = t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
  }
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// As Sharma, Wu and Dalal write it out in "The CIEDE2000 Color-Difference
// Formula: Implementation Notes, Supplementary Test Data, and Mathematical
// Observations", Color Research and Application 30(1), 2005, with their
// weights kL = kC = kH = 1.
double ciede2000(Lab one, Lab other) {
  const auto pow7 = [](double x) { return std::pow(x, 7); };
  const double twenty_five_7 = pow7(25);
  const double c_mean = (std::hypot(one.a, one.b) + std::hypot(other.a, other.b)) / 2;
  const double g = 0.5 * (1 - std::sqrt(pow7(c_mean) / (pow7(c_mean) + twenty_five_7)));
  const double a1 = (1 + g) * one.a, a2 = (1 + g) * other.a;
  const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, other.b);
  const auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(one.b, a1), h2 = hue(other.b, a2);
  const bool grey = c1 * c2 == 0;

  double dh = grey ? 0 : h2 - h1;
  if (dh > 180) dh -= 360;
  if (dh < -180) dh += 360;
  const double dl = other.l - one.l, dc = c2 - c1;
  const double dhh = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));

  const double l_mean = (one.l + other.l) / 2, c_prime_mean = (c1 + c2) / 2;
  double h_mean = h1 + h2;
  if (!grey) h_mean = std::abs(h1 - h2) <= 180 ? h_mean / 2 : h_mean < 360 ? (h_mean + 360) / 2 : (h_mean - 360) / 2;
  const double t = 1 - 0.17 * std::cos(radians(h_mean - 30)) + 0.24 * std::cos(radians(2 * h_mean)) +
                   0.32 * std::cos(radians(3 * h_mean + 6)) - 0.20 * std::cos(radians(4 * h_mean - 63));
  const double rotation = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
  const double rc = 2 * std::sqrt(pow7(c_prime_mean) / (pow7(c_prime_mean) + twenty_five_7));
  const double sl = 1 + 0.015 * std::pow(l_mean - 50, 2) / std::sqrt(20 + std::pow(l_mean - 50, 2));
  const double sc = 1 + 0.045 * c_prime_mean, sh = 1 + 0.015 * c_prime_mean * t;
  const double rt = -std::sin(radians(2 * rotation)) * rc;

  const double l_term = dl / sl, c_term = dc / sc, h_term = dhh / sh;
  return std::sqrt(l_term * l_term + c_term * c_term + h_term * h_term + rt * c_term * h_term);
}

namespace {

double distance(Rgb a, Rgb b) { return ciede2000(lab(a), lab(b)); }

}  // namespace

double distance_for(ColorVision vision, Rgb a, Rgb b) { return distance(simulate(vision, a), simulate(vision, b)); }

double worst_distance(Rgb a, Rgb b) {
  double worst = distance(a, b);
  for (const ColorVision vision : COLOR_VISIONS) worst = std::min(worst, distance_for(vision, a, b));
  return worst;
}

bool hard_to_tell_apart(Rgb a, Rgb b) { return worst_distance(a, b) < HARD_TO_TELL_APART; }

std::pair<std::string_view, std::string_view> nearest_safe_pair(Rgb a, Rgb b) {
  // Orange and sky blue only hold the place: the palette has pairs that
  // every eye tells apart, and the first of them takes it.
  std::pair<std::string_view, std::string_view> best = {OKABE_ITO[1].color, OKABE_ITO[2].color};
  double least = std::numeric_limits<double>::infinity();
  for (const NamedColor& for_a : OKABE_ITO) {
    for (const NamedColor& for_b : OKABE_ITO) {
      if (for_a.name == "black" || for_b.name == "black" || for_a.name == for_b.name) continue;
      const Rgb one = color_channels(for_a.color), other = color_channels(for_b.color);
      if (hard_to_tell_apart(one, other)) continue;
      const double cost = distance(a, one) + distance(b, other);
      if (cost < least) {
        least = cost;
        best = {for_a.color, for_b.color};
      }
    }
  }
  return best;
}

}  // namespace kicklex::core
