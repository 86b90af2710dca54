// Everything solid: vertex colour times _Color, one directional light with a soft two-tone step, a cool
// ambient, and a rim light that outlines shapes against the ground. FLAT takes face normals from screen
// derivatives, for meshes whose vertices are shared between faces. VERTEXLIT lights each vertex instead of
// each pixel: for faceted scenery whose faces have their own vertices, it looks the same and costs little
// more than a flat fill. The element flags tint a role hit by fire, ice or thunder: the tint's colour
// _VfxCol at strength _MixStr, patterned by _FuncTex (white unless a material names one) laid over the
// body in world space, with _FuncTex_ST its tiling and offset. DISSOLVE lets a body burn away: fragments
// whose noise, fixed on the mesh, lies at or above _threshold are dropped (1 shows all, 0 nothing), and the
// edge still standing glows in _DissolveEdge while the threshold is below 1.
@keywords SKINNED TEXTURED FLAT VERTEXLIT DISSOLVE
@flags _VFX_FIRE _VFX_ICE _VFX_LIGHTING
@default _Color 1 1 1 1
@default _LightDirection 0.45 -0.75 0.5 0
@default _LightColor 0.78 0.75 0.68 1
@default _AmbientColor 0.46 0.5 0.62 1
@default _RimColor 1 0.98 0.92 0.5
@default _RimPower 3.5
@default _Emission 0 0 0 0
@default _VfxCol 1 1 1 0
@default _MixStr 0
@default _FuncTex white
@default _threshold 1
@default _DissolveEdge 1 0.79 0.3 1
precision highp float;
// A skinned mesh shares its corners between faces and carries each face's normal on the face's last
// corner, so the normal, and the colour lit from it a vertex at a time, are read from there alone.
#ifdef SKINNED
#define FACE flat
#else
#define FACE
#endif
#if defined(SKINNED) && defined(VERTEXLIT)
#define FACE_LIT flat
#else
#define FACE_LIT
#endif
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
uniform vec3 uCameraPosition;
uniform vec4 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _Emission;

vec3 Shade(vec3 albedo, vec3 n, vec3 world) {
    vec3 toLight = -normalize(_LightDirection.xyz);
    vec3 toEye = normalize(uCameraPosition - world);
    float facing = dot(n, toLight);
    // A narrow soft step gives the two-tone look; a little of the plain slope keeps lit faces apart.
    float light = smoothstep(0.0, 0.12, facing) * 0.7 + max(facing, 0.0) * 0.3;
    vec3 colour = albedo * (_AmbientColor.rgb + _LightColor.rgb * light);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), _RimPower);
    // The rim is strongest on the lit side, like back light catching an edge.
    colour += _RimColor.rgb * _RimColor.a * rim * (0.35 + 0.65 * light);
    return colour + _Emission.rgb;
}

@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aBoneIndices;
layout(location = 5) in vec4 aBoneWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
#ifdef SKINNED
uniform mat4 uBones[64];
#endif
out vec3 vWorld;
FACE out vec3 vNormal;
FACE_LIT out vec4 vColor;
out vec2 vUv;
#ifdef DISSOLVE
out vec3 vLocal;
#endif

void main() {
#ifdef DISSOLVE
    // The mesh's own coordinates, before skinning: the pattern stays on the body as it moves.
    vLocal = aPosition;
#endif
    vec4 position = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    // Every vertex of our rigs hangs wholly on one bone (weight 1 on the first index), so one matrix skins it:
    // a four-bone blend costs four gathered matrices a vertex on the software renderer, for the same result.
    mat4 skin = uBones[int(aBoneIndices.x)];
    position = skin * position;
    normal = mat3(skin) * normal;
#endif
    vec4 world = uModel * position;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * normal;
    vColor = aColor * _Color;
#ifdef VERTEXLIT
    vColor.rgb = Shade(vColor.rgb, normalize(vNormal), vWorld);
#endif
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = uViewProjection * world;
}

@fragment
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif
uniform vec4 _VfxCol;
uniform float _MixStr;
uniform sampler2D _FuncTex;
uniform vec4 _FuncTex_ST;
in vec3 vWorld;
FACE in vec3 vNormal;
FACE_LIT in vec4 vColor;
in vec2 vUv;
#ifdef DISSOLVE
uniform float _threshold;
uniform vec4 _DissolveEdge;
in vec3 vLocal;
#endif
out vec4 oColor;

// The body keeps its shapes under a tint: its own colour, darkened, under the element's colour,
// which is brightest where the pattern is. Fire licks up from the feet in tongues, ice frosts evenly, and
// thunder runs in bright veins.
vec3 ElementTint(vec3 colour, vec3 world) {
    float strength = clamp(_MixStr, 0.0, 1.0) * _VfxCol.a;
    if (strength <= 0.0 || _VFX_FIRE + _VFX_ICE + _VFX_LIGHTING < 0.5) return colour;
    vec2 uv = vec2(world.x + world.z, world.y) * _FuncTex_ST.xy + _FuncTex_ST.zw;
    float pattern = texture(_FuncTex, uv).r;
    float shape = 1.0;
    shape += _VFX_FIRE * (0.6 * sin(uv.y * 6.0 + uv.x * 3.0) - 0.4 * clamp(world.y / 3.0, 0.0, 1.0));
    shape += _VFX_ICE * 0.2;
    shape += _VFX_LIGHTING * (0.9 * smoothstep(0.9, 0.98, abs(sin(uv.x * 3.0 + uv.y * 4.0))) - 0.4);
    vec3 tinted = mix(colour * 0.5, _VfxCol.rgb, 0.7) + _VfxCol.rgb * 0.35 * shape * pattern;
    return mix(colour, tinted, strength);
}

#ifdef DISSOLVE
float Hash(vec3 p) {
    return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

// Value noise in blobs of about a third of a unit, 0 to 1.
float DissolveNoise(vec3 p) {
    p *= 3.0;
    vec3 cell = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(Hash(cell), Hash(cell + vec3(1, 0, 0)), f.x);
    float b = mix(Hash(cell + vec3(0, 1, 0)), Hash(cell + vec3(1, 1, 0)), f.x);
    float c = mix(Hash(cell + vec3(0, 0, 1)), Hash(cell + vec3(1, 0, 1)), f.x);
    float d = mix(Hash(cell + vec3(0, 1, 1)), Hash(cell + vec3(1, 1, 1)), f.x);
    return mix(mix(a, b, f.y), mix(c, d, f.y), f.z);
}

// Drops what has burnt away and lights the edge that is burning; the cut never reaches 0 or 1 exactly,
// so a threshold of 1 keeps every fragment and one at 0.02 or less keeps none.
vec3 Dissolve(vec3 colour) {
    float cut = DissolveNoise(vLocal) * 0.96 + 0.02;
    if (cut >= _threshold) discard;
    float burning = clamp((1.0 - _threshold) * 10.0, 0.0, 1.0);
    float edge = 1.0 - smoothstep(0.0, 0.12, _threshold - cut);
    return mix(colour, _DissolveEdge.rgb, edge * burning);
}
#endif

void main() {
#ifdef VERTEXLIT
    oColor = vColor;
#ifdef TEXTURED
    oColor *= texture(_MainTex, vUv);
#endif
    oColor.rgb = ElementTint(oColor.rgb, vWorld);
#ifdef DISSOLVE
    oColor.rgb = Dissolve(oColor.rgb);
#endif
#else
#ifdef FLAT
    // Left-handed space: dy x dx faces the camera.
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
#else
    vec3 n = normalize(vNormal);
#endif
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(_MainTex, vUv);
#endif
    oColor = vec4(ElementTint(Shade(albedo.rgb, n, vWorld), vWorld), albedo.a);
#ifdef DISSOLVE
    oColor.rgb = Dissolve(oColor.rgb);
#endif
#endif
}
