#include "platform/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

using namespace engine;

namespace {

using Point = std::tuple<long, long, long>;

// Positions on a 1e-4 grid, so that vertices of neighbouring faces meet.
Point Snap(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Closed and consistently wound: every directed edge is met once, and once in the other direction. A
// two-sided sheet (the disc) meets each rim edge once per side and each inner edge twice per side:
// there only the balance of the two directions holds.
::testing::AssertionResult Closed(const MeshData& mesh, bool twoSidedSheet) {
    std::map<std::pair<Point, Point>, int> edges;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Point a = Snap(mesh.vertices[mesh.indices[t + e]].position);
            const Point b = Snap(mesh.vertices[mesh.indices[t + (e + 1) % 3]].position);
            ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        const int reverseCount = reverse == edges.end() ? 0 : reverse->second;
        if (reverseCount != count || (!twoSidedSheet && count != 1))
            return ::testing::AssertionFailure()
                   << "an edge is used " << count << " times, its reverse " << reverseCount << " times";
    }
    return ::testing::AssertionSuccess();
}

const struct Case {
    const char* name;
    MeshShape shape;
    Vec3 size;
    bool closed;
} kCases[] = {
    {"box", MeshShape::Box, {1, 1, 1}, true},       {"cylinder", MeshShape::Cylinder, {1, 1, 1}, true},
    {"sphere", MeshShape::Sphere, {1, 1, 1}, true}, {"capsule", MeshShape::Capsule, {1, 2, 1}, true},
    {"disc", MeshShape::Disc, {1, 0, 1}, true},     {"cone", MeshShape::Cone, {1, 1, 1}, true},
    {"quad", MeshShape::Quad, {1, 1, 0}, false},
};

} // namespace

TEST(PrimitiveMeshes, AreCentredAndHaveTheirDocumentedSizes) {
    for (const Case& c : kCases) {
        const MeshData mesh = PrimitiveMeshes::Build(c.shape);
        ASSERT_FALSE(mesh.indices.empty()) << c.name;
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        const Vec3 size = hi - lo, centre = (hi + lo) * 0.5f;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
        EXPECT_NEAR(centre.Magnitude(), 0, 1e-4f) << c.name;
    }
}

TEST(PrimitiveMeshes, AreClosedSurfacesExceptTheQuad) {
    for (const Case& c : kCases) {
        const MeshData mesh = PrimitiveMeshes::Build(c.shape);
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << c.name;
        if (c.closed) {
            EXPECT_TRUE(Closed(mesh, c.shape == MeshShape::Disc)) << c.name;
        }
    }
}

// Each face is flat: its vertices carry the unit normal of its winding, and it points away from the
// middle (the disc's two faces point straight up and down, the quad's towards -Z).
TEST(PrimitiveMeshes, HaveUnitFaceNormalsThatFollowTheWindingOutwards) {
    for (const Case& c : kCases) {
        const MeshData mesh = PrimitiveMeshes::Build(c.shape);
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[t]];
            const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
            const Vec3 winding = Vec3::Cross(b.position - a.position, d.position - a.position).Normalized();
            for (const MeshVertex* v : {&a, &b, &d}) {
                ASSERT_NEAR(v->normal.Magnitude(), 1, 1e-4f) << c.name;
                ASSERT_GT(Vec3::Dot(v->normal, winding), 0.999f) << c.name << " triangle " << t / 3;
            }
            const Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            if (c.shape == MeshShape::Disc)
                ASSERT_NEAR(std::fabs(a.normal.y), 1, 1e-5f) << c.name;
            else if (c.shape == MeshShape::Quad)
                ASSERT_GT(Vec3::Dot(a.normal, Vec3::Back()), 0.999f) << c.name;
            else
                ASSERT_GT(Vec3::Dot(a.normal, centroid), 0) << c.name << " triangle " << t / 3;
        }
    }
}

TEST(PrimitiveMeshes, MapEveryAuthoredPrimitiveToAShape) {
    EXPECT_FALSE(PrimitiveMeshes::ShapeOf(PrimitiveMesh::None));
    EXPECT_EQ(PrimitiveMeshes::ShapeOf(PrimitiveMesh::Capsule), MeshShape::Capsule);
    EXPECT_EQ(PrimitiveMeshes::ShapeOf(PrimitiveMesh::Disc), MeshShape::Disc);
    EXPECT_EQ(PrimitiveMeshes::ShapeOf(PrimitiveMesh::Cone), MeshShape::Cone);
}
