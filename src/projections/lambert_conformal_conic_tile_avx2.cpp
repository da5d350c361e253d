// Lambert Conformal Conic's tile kernels on AVX2 with FMA, their loops vectorised as
// Transverse Mercator's (grids/transverse_mercator_tile_kernel.h).
#include <cmath>

#include "common/vector_math.h"
#include "projections/lambert_conformal_conic_series.h"
#include "projections/lambert_conformal_conic_tile.h"

namespace graticule::projections {

// rho = aF t(phi)^n, t as the module's T takes it, then the point.
void Cone_Tile_AVX2(const Lambert_Conformal_Conic& projection, Lambert_Tile* tile) {
  const Lambert_Conformal_Conic l = projection;
  double sine[VECTOR_TILE], cosine[VECTOR_TILE], angle[VECTOR_TILE], ratio[VECTOR_TILE];
  vector::Sin_Cos_AVX2(tile->latitude, sine, cosine);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    angle[i] = Lambert_Angle(tile->latitude[i]);
    ratio[i] = Lambert_Ratio(l.e, sine[i]);
  }
  double tangent[VECTOR_TILE], ratio_power[VECTOR_TILE], t[VECTOR_TILE];
  vector::Tan_AVX2(angle, tangent);
  vector::Pow_AVX2(ratio, l.e_over_2, ratio_power);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) t[i] = tangent[i] / ratio_power[i];
  double t_power[VECTOR_TILE], sin_theta[VECTOR_TILE], cos_theta[VECTOR_TILE];
  vector::Pow_AVX2(t, l.n, t_power);
  vector::Sin_Cos_AVX2(tile->theta, sin_theta, cos_theta);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    Lambert_Point(l, l.aF * t_power[i], sin_theta[i], cos_theta[i], &tile->easting[i],
                  &tile->northing[i]);
  }
}

namespace {

// Hundreds of times the largest difference of the kernel's steps from the
// scalar ones (2e-16 rad): a move this close to the bound that stops the
// iteration may stop the scalar one a step sooner or later.
constexpr double STEP_MARGIN = 1e-13;

// Whether a step's move from previous to phi lies within that margin of
// the bound.
inline bool Near_The_Bound(double phi, double previous) {
  return std::fabs(std::fabs(phi - previous) - LAMBERT_CONVERGENCE) < STEP_MARGIN;
}

}  // namespace

// theta and t as Inverse takes them, then its iteration in every lane at
// once, each lane keeping the latitude of the step that stops it while the
// others go on; the tile stops with its last lane, or at the bound on the
// steps. A lane's state is a double, 1 while it goes on and 0 once it has
// stopped, and the steps' loops blend by it rather than branch, so that
// they vectorise.
void Cone_Inverse_Tile_AVX2(const Lambert_Conformal_Conic& projection,
                            Lambert_Inverse_Tile* tile) {
  const Lambert_Conformal_Conic l = projection;
  const double inverse_n = 1.0 / l.n;
  double quotient[VECTOR_TILE], t[VECTOR_TILE], angle[VECTOR_TILE];
  vector::Atan2_AVX2(tile->dx, tile->r, tile->theta);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) quotient[i] = tile->rho[i] / l.aF;
  vector::Pow_AVX2(quotient, inverse_n, t);
  vector::Atan_AVX2(t, angle);
  // near counts the steps whose moves lie near the bound.
  double y[VECTOR_TILE], phi[VECTOR_TILE], going[VECTOR_TILE], near[VECTOR_TILE];
  // ratio is the next step's (1 - e sin phi) / (1 + e sin phi), taken with
  // the blend of the step before, as a loop of its own is unrolled whole and
  // left scalar.
  double ratio[VECTOR_TILE];
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    y[i] = t[i];
    phi[i] = Lambert_Latitude_Of(angle[i]);
    near[i] = Near_The_Bound(phi[i], 0.0) ? 1.0 : 0.0;
    going[i] = Lambert_Converged(phi[i], 0.0) ? 0.0 : 1.0;
    ratio[i] = Lambert_Ratio(l.e, Lambert_Sine_Of(y[i]));
  }
  double logarithm[VECTOR_TILE], power[VECTOR_TILE], next_y[VECTOR_TILE];
  for (int step = 0; step < LAMBERT_MAX_ITERATIONS; ++step) {
    int left = 0;
    for (std::size_t i = 0; i < VECTOR_TILE; ++i) left += going[i] != 0.0;
    if (left == 0) break;
    vector::Log_AVX2(ratio, logarithm);
    for (std::size_t i = 0; i < VECTOR_TILE; ++i) logarithm[i] *= l.e_over_2;
    vector::Exp_AVX2(logarithm, power);
    for (std::size_t i = 0; i < VECTOR_TILE; ++i) next_y[i] = t[i] * power[i];
    vector::Atan_AVX2(next_y, angle);
    for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
      const double next_phi = Lambert_Latitude_Of(angle[i]);
      const double moves = going[i];
      near[i] += Near_The_Bound(next_phi, phi[i]) ? moves : 0.0;
      going[i] = Lambert_Converged(next_phi, phi[i]) ? 0.0 : moves;
      y[i] = moves != 0.0 ? next_y[i] : y[i];
      phi[i] = moves != 0.0 ? next_phi : phi[i];
      ratio[i] = Lambert_Ratio(l.e, Lambert_Sine_Of(y[i]));
    }
  }
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    tile->latitude[i] = phi[i];
    tile->settled[i] = near[i] == 0.0 && going[i] == 0.0;
  }
}

}  // namespace graticule::projections
