// Geometry values of the host SDK: 2D and 3D points, vectors and scale factors.
#pragma once

#include <cmath>

// Plain double-valued geometry values: a 3D vector with length and arithmetic, a 3D point, a 2D
// point and a per-axis scale. Subtracting one point from another gives a vector, and adding or
// subtracting a vector moves a point, so p + (q - p) gives q back. distanceTo is the length of
// that difference. The equality operators compare coordinates exactly, while isEqualTo on points
// allows a distance tolerance.
class AcGeVector3d {
 public:
  AcGeVector3d() : x(0), y(0), z(0) {}
  AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // Euclidean length; for example, (3,4,0) gives 5. distanceTo and isEqualTo are built on it.
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  AcGeVector3d operator*(double s) const { return AcGeVector3d(x * s, y * s, z * s); }
  AcGeVector3d operator+(const AcGeVector3d& v) const {
    return AcGeVector3d(x + v.x, y + v.y, z + v.z);
  }
  AcGeVector3d operator-(const AcGeVector3d& v) const {
    return AcGeVector3d(x - v.x, y - v.y, z - v.z);
  }
  // Each component is compared exactly, so values that differ only by rounding are unequal.
  bool operator==(const AcGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const AcGeVector3d& v) const { return !(*this == v); }
  static const AcGeVector3d kZAxis;
  double x, y, z;
};

class AcGePoint3d {
 public:
  AcGePoint3d() : x(0), y(0), z(0) {}
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  AcGePoint3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
  // Subtracting two points gives the vector from p to this point; for example, (4,6,0) - (1,2,0)
  // gives (3,4,0), whose length is 5.
  AcGeVector3d operator-(const AcGePoint3d& p) const {
    return AcGeVector3d(x - p.x, y - p.y, z - p.z);
  }
  AcGePoint3d operator+(const AcGeVector3d& v) const {
    return AcGePoint3d(x + v.x, y + v.y, z + v.z);
  }
  AcGePoint3d operator-(const AcGeVector3d& v) const {
    return AcGePoint3d(x - v.x, y - v.y, z - v.z);
  }
  bool operator==(const AcGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const AcGePoint3d& p) const { return !(*this == p); }
  // True when the points lie within tol of each other. For example, (0,0,0) and (1e-11,0,0) match
  // under the default 1e-10, though operator== says they differ.
  bool isEqualTo(const AcGePoint3d& p, double tol = 1e-10) const { return distanceTo(p) <= tol; }
  // Index 0 is x and 1 is y; every other index, including out-of-range ones, selects z.
  double& operator[](unsigned i) { return i == 0 ? x : i == 1 ? y : z; }
  double operator[](unsigned i) const { return i == 0 ? x : i == 1 ? y : z; }
  static const AcGePoint3d kOrigin;
  double x, y, z;
};

class AcGePoint2d {
 public:
  AcGePoint2d() : x(0), y(0) {}
  AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  bool operator==(const AcGePoint2d& p) const { return x == p.x && y == p.y; }
  bool operator!=(const AcGePoint2d& p) const { return !(*this == p); }
  double x, y;
};

class AcGeScale3d {
 public:
  // The default is a scale of 1 on each axis; the single-value constructor gives a uniform scale.
  AcGeScale3d() : sx(1), sy(1), sz(1) {}
  AcGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  bool operator==(const AcGeScale3d& s) const { return sx == s.sx && sy == s.sy && sz == s.sz; }
  double sx, sy, sz;
};
