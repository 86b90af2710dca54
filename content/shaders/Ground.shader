// The battle ground: the toon look of scenery, lit a vertex at a time, darkened where the tile's baked
// shadow falls. The shadow is read in the model's own frame, so it turns and moves with the tile;
// _BakedArea is the ground it covers (x0, z0, x1, z1 in model units). A texture without a shadow (alpha 0,
// or the plain white one) leaves the ground as it is.
@default _Color 1 1 1 1
@default _LightDirection 0.45 -0.75 0.5 0
@default _LightColor 0.78 0.75 0.68 1
@default _AmbientColor 0.46 0.5 0.62 1
@default _RimColor 1 0.98 0.92 0.5
@default _RimPower 3.5
@default _BakedArea 0 0 100 100
@default _BakedMap white
@default _ShadowColor 0.32 0.3 0.5 1
precision highp float;
uniform vec4 _Color;
uniform vec3 uCameraPosition;
uniform vec4 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _RimColor;
uniform float _RimPower;

@vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 _BakedArea;
out vec4 vColor;
out vec2 vShadowUv;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toLight = -normalize(_LightDirection.xyz);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    float facing = dot(n, toLight);
    float light = smoothstep(0.0, 0.12, facing) * 0.7 + max(facing, 0.0) * 0.3;
    vec3 albedo = aColor.rgb * _Color.rgb;
    vec3 colour = albedo * (_AmbientColor.rgb + _LightColor.rgb * light);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), _RimPower);
    colour += _RimColor.rgb * _RimColor.a * rim * (0.35 + 0.65 * light);
    vColor = vec4(colour, aColor.a * _Color.a);
    vShadowUv = (aPosition.xz - _BakedArea.xy) / (_BakedArea.zw - _BakedArea.xy);
    gl_Position = uViewProjection * world;
}

@fragment
uniform sampler2D _BakedMap;
uniform vec4 _ShadowColor;
in vec4 vColor;
in vec2 vShadowUv;
out vec4 oColor;

void main() {
    vec4 baked = texture(_BakedMap, vShadowUv);
    // Shadow is alpha over black; white (no shadow baked) has no black in it.
    float shade = baked.a * (1.0 - baked.r);
    oColor = vec4(mix(vColor.rgb, vColor.rgb * _ShadowColor.rgb, shade), vColor.a);
}
