#include "platform/render/GlShaders.h"

namespace engine::GlShaders {

// Each stage's source starts with this line (or lines), chosen when the game is built: GLSL 3.30 core on
// the desktop, GLSL ES 3.00 on WebGL 2, which also needs the precision of floats and ints spelled out.
#ifdef __EMSCRIPTEN__
const char* const kVersionHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* const kVersionHeader = "#version 330 core\n";
#endif

// The normal matrix of a placement made of a rotation and a scale per axis: each column divided by its
// squared length (the inverse transpose), then normalised in the fragment stage.
// The swell widens the mesh about its vertical axis, most at mid-height and less towards its ends,
// so a swelling dress rounds out and a podium grows fatter.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aParams;

uniform mat4 uViewProjection;
uniform float uHalfHeight;
uniform float uMaxSwell;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 p = aPosition;
    float along = clamp(abs(p.y) / uHalfHeight, 0.0, 1.0);
    p.xz *= 1.0 + aParams.x * uMaxSwell * (1.0 - 0.5 * along * along);
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    mat3 normalMatrix = mat3(c0 / max(dot(c0, c0), 1e-12), c1 / max(dot(c1, c1), 1e-12),
                             c2 / max(dot(c2, c2), 1e-12));
    vNormal = normalMatrix * aNormal;
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * (model * vec4(p, 1.0));
}
)";

const char* const kMeshFragment = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;

uniform int uMode; // 0 lit, 1 unlit, 2 soft dot
uniform vec3 uTowardsSun;
uniform float uAmbient;
uniform float uSun;
uniform sampler2D uTexture;

out vec4 fragColour;

void main() {
    vec4 c = vColour * texture(uTexture, vUv);
    if (uMode == 0) {
        float sun = max(dot(normalize(vNormal), uTowardsSun), 0.0);
        c.rgb *= uAmbient + uSun * sun;
    } else if (uMode == 2) {
        float r = length(vUv - vec2(0.5)) * 2.0;
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
        if (c.a < 0.004) discard;
    }
    fragColour = c;
}
)";

const char* const kTrianglesVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;

uniform mat4 uTransform;

out vec2 vUv;
out vec4 vColour;

void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* const kTrianglesFragment = R"(in vec2 vUv;
in vec4 vColour;

uniform sampler2D uTexture;

out vec4 fragColour;

void main() {
    fragColour = vColour * texture(uTexture, vUv);
}
)";

} // namespace engine::GlShaders
