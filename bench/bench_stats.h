// What the benchmarks share: the quantiles their figures are read from.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The q-quantile (0..1) of the samples, the nearest rank; 0 for none.
inline double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<size_t>(q * static_cast<double>(v.size()));
  return v[std::min(rank, v.size() - 1)];
}
