// texgen creatureart: the sprite sheets of the walking and flying creatures and their
// animation files.
//
//   texgen creatureart <textureDir> <animationDir> [creature...]
//
// Every creature is drawn in three parts that lie over each other, each a strip of frames
// of the same size (the creature's box, 32 pixels a unit, facing right):
//   "<Name>_Body.tga"  the body: 1 standing, 2 walking, 3 in the air, 4 dying, 5 winding
//                      up a jump, 6 attacking in the air, 7 attacking on the ground;
//   "<Name>_Legs.tga"  the legs: the lean frames (animations 3 and 6; the first frame
//                      swept back, the middle one hanging straight, the last swept forward),
//                      a walk cycle, limp legs and the crouch;
//   "<Name>_Head.tga"  the head: 1 looking up, 2 drawn back, 3 thrust forward, 4 level or
//                      looking down, 6 and 7 biting.
// Each part has its animation file "<Name>_<Part>.lua" in the animation folder, with the
// animations 1 to 7, so that whatever animation the creature asks of all its sprites at
// once each of them has it.
//
// A creature is one description (Creatures() below): its box, its bones (each on a parent
// bone, with the part that draws it and the motion it takes) and the pieces painted on
// them. The motions are shared: a new creature is a new description.

#include "TargaFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const float Pi = 3.14159265f;
const int PixelsPerUnit = 32;

enum CreaturePart
{
    BodyPart,
    LegsPart,
    HeadPart,
    NumParts
};

const char* const PartNames[NumParts] = {"Body", "Legs", "Head"};

// How a bone moves in each animation.
enum BoneMotion
{
    StillMotion,
    TailMotion,
    HeadMotion,
    JawMotion,
    FrontLegMotion,
    BackLegMotion,
    WingMotion,
    EarMotion,
};

struct Bone
{
    int parent; // -1: the root, at the pivot's place in the box
    float pivotX, pivotY;
    CreaturePart part;
    BoneMotion motion;
};

enum PieceKind
{
    Ellipse,  // centre, radii, turn
    Capsule,  // two ends and the half width
    Triangle, // three corners
};

struct Piece
{
    int bone;
    PieceKind kind;
    float a, b, c, d, e, f;
    uint8_t r, g, b2;
};

struct CreatureDescription
{
    const char* name;
    float width, height;  // the box, units
    float bob;            // how far the body rises and falls while it stands and walks
    float legSwing;       // radians either way in the walk
    float wingFlap;       // radians either way; the wings beat in every animation
    std::vector<Bone> bones;
    std::vector<Piece> pieces;
    // A creature that hangs from a thread numbers its animations its own way (PlanPart).
    bool hangs = false;
    // How many box units a unit of its bones and pieces is: a larger beast of another's
    // build is drawn from its units made larger, its motions with it.
    float scale = 1.0f;
};

// The basilisk: a squat, long-tailed lizard with an armoured crest along its back that
// shots glance off, and a wide jaw it spits fire from.
CreatureDescription Basilisk()
{
    CreatureDescription d;
    d.name = "Basilisk";
    d.width = 2.5f;
    d.height = 1.75f;
    d.bob = 0.04f;
    d.legSwing = 0.55f;
    d.wingFlap = 0.0f;
    d.bones = {
        {-1, 0.0f, -0.05f, BodyPart, StillMotion},      // 0 body
        {0, -0.55f, 0.0f, BodyPart, TailMotion},        // 1 tail
        {0, 0.55f, 0.15f, HeadPart, HeadMotion},        // 2 head
        {2, 0.25f, -0.05f, HeadPart, JawMotion},        // 3 jaw
        {0, 0.35f, -0.2f, LegsPart, FrontLegMotion},    // 4 front leg
        {0, -0.35f, -0.2f, LegsPart, BackLegMotion},    // 5 back leg
    };
    const uint8_t sr = 96, sg = 128, sb = 70;    // scales
    const uint8_t br = 170, bg = 180, bb = 120;  // belly
    const uint8_t cr = 200, cg = 110, cb = 40;   // crest
    d.pieces = {
        // Tail, then the body over it.
        {1, Triangle, 0.05f, 0.2f, 0.05f, -0.18f, -0.75f, 0.05f, sr, sg, sb},
        {1, Capsule, 0.0f, 0.0f, -0.45f, 0.02f, 0.13f, 0, sr, sg, sb},
        {0, Ellipse, 0.0f, 0.0f, 0.72f, 0.34f, 0, 0, sr, sg, sb},
        {0, Ellipse, 0.05f, -0.14f, 0.55f, 0.16f, 0, 0, br, bg, bb},
        // The crest: armour plates along the back.
        {0, Triangle, -0.55f, 0.22f, -0.25f, 0.28f, -0.45f, 0.5f, cr, cg, cb},
        {0, Triangle, -0.3f, 0.28f, 0.0f, 0.32f, -0.15f, 0.58f, cr, cg, cb},
        {0, Triangle, -0.05f, 0.32f, 0.28f, 0.3f, 0.12f, 0.6f, cr, cg, cb},
        {0, Triangle, 0.22f, 0.3f, 0.5f, 0.22f, 0.4f, 0.5f, cr, cg, cb},
        // Legs: a thick thigh down to a clawed foot.
        {4, Capsule, 0.0f, 0.0f, 0.05f, -0.38f, 0.09f, 0, sr - 16, sg - 16, sb - 10},
        {4, Ellipse, 0.12f, -0.42f, 0.14f, 0.05f, 0, 0, 70, 70, 60},
        {5, Capsule, 0.0f, 0.0f, -0.03f, -0.38f, 0.1f, 0, sr - 16, sg - 16, sb - 10},
        {5, Ellipse, 0.08f, -0.42f, 0.14f, 0.05f, 0, 0, 70, 70, 60},
        // Head: skull, jaw, eye and a horn.
        {2, Ellipse, 0.18f, 0.05f, 0.3f, 0.17f, 0.1f, 0, sr + 10, sg + 10, sb},
        {3, Ellipse, 0.0f, -0.02f, 0.22f, 0.07f, 0, 0, br, bg - 20, bb - 20},
        {2, Ellipse, 0.22f, 0.12f, 0.055f, 0.055f, 0, 0, 255, 220, 60},
        {2, Ellipse, 0.235f, 0.12f, 0.025f, 0.035f, 0, 0, 20, 20, 20},
        {2, Triangle, 0.02f, 0.17f, 0.14f, 0.2f, -0.12f, 0.34f, cr, cg, cb},
    };
    return d;
}

// The bat: a small furred body between two leathery wings that never stop beating, big
// ears and a fanged mouth; thin legs hang below it.
CreatureDescription Bat()
{
    CreatureDescription d;
    d.name = "Bat";
    d.width = 2.0f;
    d.height = 1.25f;
    d.bob = 0.06f;
    d.legSwing = 0.3f;
    d.wingFlap = 0.7f;
    d.bones = {
        {-1, 0.0f, 0.0f, BodyPart, StillMotion},      // 0 body
        {0, 0.05f, 0.12f, BodyPart, WingMotion},      // 1 wing
        {0, 0.28f, 0.12f, HeadPart, HeadMotion},      // 2 head
        {2, 0.14f, -0.06f, HeadPart, JawMotion},      // 3 jaw
        {0, 0.1f, -0.18f, LegsPart, FrontLegMotion},  // 4 front leg
        {0, -0.1f, -0.18f, LegsPart, BackLegMotion},  // 5 back leg
        {2, 0.0f, 0.12f, HeadPart, EarMotion},        // 6 ears
    };
    const uint8_t fr = 86, fg = 70, fb = 96;    // fur
    const uint8_t wr = 60, wg = 48, wb = 72;    // wings
    d.pieces = {
        // The wing: a fan of three triangles spread from the shoulder, and its bones.
        {1, Triangle, 0.0f, 0.0f, -0.95f, 0.35f, -0.75f, -0.15f, wr, wg, wb},
        {1, Triangle, 0.0f, 0.0f, -0.75f, -0.15f, -0.35f, -0.25f, wr, wg, wb},
        {1, Triangle, 0.0f, 0.0f, -0.2f, 0.5f, -0.95f, 0.35f, wr, wg, wb},
        {1, Capsule, 0.0f, 0.0f, -0.95f, 0.35f, 0.025f, 0, 40, 32, 48},
        {1, Capsule, 0.0f, 0.0f, -0.75f, -0.15f, 0.02f, 0, 40, 32, 48},
        {0, Ellipse, 0.0f, 0.0f, 0.3f, 0.22f, 0.2f, 0, fr, fg, fb},
        {0, Ellipse, 0.05f, -0.05f, 0.2f, 0.12f, 0.2f, 0, fr + 30, fg + 25, fb + 20},
        {4, Capsule, 0.0f, 0.0f, 0.02f, -0.25f, 0.035f, 0, 50, 40, 56},
        {4, Capsule, 0.02f, -0.25f, 0.08f, -0.28f, 0.025f, 0, 50, 40, 56},
        {5, Capsule, 0.0f, 0.0f, -0.02f, -0.25f, 0.035f, 0, 50, 40, 56},
        {5, Capsule, -0.02f, -0.25f, 0.04f, -0.28f, 0.025f, 0, 50, 40, 56},
        {6, Triangle, -0.1f, 0.0f, 0.04f, 0.0f, -0.08f, 0.2f, fr, fg, fb},
        {6, Triangle, 0.02f, 0.0f, 0.14f, -0.02f, 0.1f, 0.18f, fr, fg, fb},
        {2, Ellipse, 0.04f, 0.0f, 0.17f, 0.13f, 0, 0, fr + 10, fg + 8, fb + 8},
        {3, Ellipse, 0.0f, 0.0f, 0.09f, 0.04f, 0, 0, 120, 40, 50},
        {3, Triangle, 0.02f, 0.02f, 0.06f, 0.02f, 0.04f, -0.05f, 240, 240, 230},
        {2, Ellipse, 0.1f, 0.04f, 0.035f, 0.035f, 0, 0, 255, 60, 40},
    };
    return d;
}

// The mantis: a tall, thin green hunter on four long legs, its abdomen trailing behind under
// brown wing cases (the plates shots glance off), a small triangular head with big eyes and
// feelers, and a folded, spiked foreleg it strikes with.
CreatureDescription Mantis()
{
    CreatureDescription d;
    d.name = "Mantis";
    d.width = 2.4f;
    d.height = 2.2f;
    d.bob = 0.03f;
    d.legSwing = 0.45f;
    d.wingFlap = 0.0f;
    d.bones = {
        {-1, 0.0f, -0.05f, BodyPart, StillMotion},      // 0 thorax
        {0, -0.05f, 0.05f, BodyPart, TailMotion},       // 1 abdomen
        {0, 0.3f, 0.5f, HeadPart, HeadMotion},          // 2 head
        {0, 0.25f, 0.35f, HeadPart, JawMotion},         // 3 striking foreleg
        {0, 0.1f, -0.05f, LegsPart, FrontLegMotion},    // 4 front leg
        {0, -0.15f, 0.0f, LegsPart, BackLegMotion},     // 5 back leg
        {2, 0.0f, 0.1f, HeadPart, EarMotion},           // 6 feelers
    };
    const uint8_t gr = 110, gg = 170, gb = 70;   // body
    const uint8_t lr = 170, lg = 210, lb = 120;  // belly
    const uint8_t pr = 150, pg = 110, pb = 50;   // wing cases
    d.pieces = {
        // Abdomen and the wing cases over it, then the thorax.
        {1, Ellipse, -0.45f, 0.1f, 0.55f, 0.24f, 0.2f, 0, gr, gg, gb},
        {1, Ellipse, -0.45f, 0.02f, 0.42f, 0.12f, 0.2f, 0, lr, lg, lb},
        {1, Ellipse, -0.35f, 0.32f, 0.5f, 0.14f, 0.25f, 0, pr, pg, pb},
        {1, Capsule, 0.05f, 0.38f, -0.75f, 0.18f, 0.015f, 0, pr - 40, pg - 40, pb - 20},
        {0, Capsule, -0.05f, 0.0f, 0.3f, 0.45f, 0.11f, 0, gr, gg, gb},
        // Legs: long and thin, bent at the knee.
        {4, Capsule, 0.0f, 0.0f, 0.2f, -0.45f, 0.04f, 0, gr - 20, gg - 20, gb - 10},
        {4, Capsule, 0.2f, -0.45f, 0.3f, -0.85f, 0.03f, 0, gr - 20, gg - 20, gb - 10},
        {5, Capsule, 0.0f, 0.0f, -0.35f, -0.4f, 0.04f, 0, gr - 20, gg - 20, gb - 10},
        {5, Capsule, -0.35f, -0.4f, -0.45f, -0.85f, 0.03f, 0, gr - 20, gg - 20, gb - 10},
        // The striking foreleg, folded, with its spikes.
        {3, Capsule, 0.0f, 0.0f, 0.3f, -0.25f, 0.06f, 0, gr + 10, gg + 10, gb},
        {3, Capsule, 0.3f, -0.25f, 0.35f, 0.15f, 0.045f, 0, gr + 10, gg + 10, gb},
        {3, Triangle, 0.32f, -0.1f, 0.37f, -0.05f, 0.44f, -0.13f, 60, 80, 40},
        {3, Triangle, 0.33f, 0.02f, 0.37f, 0.07f, 0.44f, 0.0f, 60, 80, 40},
        // Head: a triangle with a big eye, and its feelers.
        {6, Capsule, 0.0f, 0.0f, 0.25f, 0.35f, 0.015f, 0, gr - 30, gg - 30, gb - 20},
        {6, Capsule, 0.0f, 0.0f, 0.35f, 0.25f, 0.015f, 0, gr - 30, gg - 30, gb - 20},
        {2, Triangle, -0.08f, 0.08f, 0.12f, 0.1f, 0.06f, -0.18f, gr, gg, gb},
        {2, Ellipse, 0.02f, 0.06f, 0.07f, 0.07f, 0, 0, 230, 220, 80},
        {2, Ellipse, 0.035f, 0.06f, 0.03f, 0.035f, 0, 0, 20, 20, 20},
    };
    return d;
}

// The merchant of clouds: a puff of cloud that carries a trader of the sky, hooded under a
// wide hat, with a small sail on its back that never stops flapping, a belt of coins, and
// its wares hanging below: a lantern on one cord and a sack on the other.
CreatureDescription MerchantOfClouds()
{
    CreatureDescription d;
    d.name = "MerchantOfClouds";
    d.width = 2.6f;
    d.height = 2.2f;
    d.bob = 0.05f;
    d.legSwing = 0.2f;
    d.wingFlap = 0.25f;
    d.bones = {
        {-1, 0.0f, -0.05f, BodyPart, StillMotion},    // 0 cloud
        {0, -0.2f, 0.35f, BodyPart, WingMotion},      // 1 sail
        {0, 0.62f, 0.2f, HeadPart, HeadMotion},       // 2 head
        {2, 0.2f, -0.08f, HeadPart, JawMotion},       // 3 moustache and mouth
        {0, 0.3f, -0.3f, LegsPart, FrontLegMotion},   // 4 lantern
        {0, -0.35f, -0.3f, LegsPart, BackLegMotion},  // 5 sack
        {2, 0.05f, 0.36f, HeadPart, EarMotion},       // 6 hat tassel
    };
    const uint8_t cr = 232, cg = 234, cb = 244;  // cloud
    const uint8_t sr = 176, sg = 184, sb = 210;  // cloud's shaded underside
    const uint8_t hr = 110, hg = 70, hb = 140;   // hood and hat
    const uint8_t gr = 240, gg = 196, gb = 70;   // gold
    d.pieces = {
        // The sail on its mast, behind the cloud.
        {1, Capsule, 0.0f, 0.0f, 0.0f, 0.55f, 0.03f, 0, 110, 80, 50},
        {1, Triangle, 0.02f, 0.52f, 0.02f, 0.08f, -0.5f, 0.12f, 190, 60, 55},
        // The cloud: puffs, the shade under them and the belt of coins.
        {0, Ellipse, 0.0f, 0.0f, 0.85f, 0.38f, 0, 0, cr, cg, cb},
        {0, Ellipse, -0.55f, 0.05f, 0.4f, 0.3f, 0, 0, cr, cg, cb},
        {0, Ellipse, 0.45f, 0.1f, 0.42f, 0.32f, 0, 0, cr, cg, cb},
        {0, Ellipse, -0.1f, 0.22f, 0.45f, 0.3f, 0, 0, cr + 10, cg + 10, cb + 8},
        {0, Ellipse, 0.0f, -0.26f, 0.7f, 0.12f, 0, 0, sr, sg, sb},
        {0, Capsule, -0.5f, -0.06f, 0.45f, -0.06f, 0.05f, 0, 120, 80, 50},
        {0, Ellipse, -0.3f, -0.06f, 0.06f, 0.06f, 0, 0, gr, gg, gb},
        {0, Ellipse, 0.0f, -0.06f, 0.06f, 0.06f, 0, 0, gr, gg, gb},
        {0, Ellipse, 0.3f, -0.06f, 0.06f, 0.06f, 0, 0, gr, gg, gb},
        // The wares on their cords.
        {4, Capsule, 0.0f, 0.0f, 0.0f, -0.4f, 0.035f, 0, 60, 50, 40},
        {4, Ellipse, 0.0f, -0.5f, 0.09f, 0.12f, 0, 0, 255, 214, 110},
        {4, Capsule, -0.06f, -0.38f, 0.06f, -0.38f, 0.025f, 0, 60, 50, 40},
        {4, Capsule, -0.06f, -0.62f, 0.06f, -0.62f, 0.025f, 0, 60, 50, 40},
        {5, Capsule, 0.0f, 0.0f, 0.0f, -0.3f, 0.035f, 0, 60, 50, 40},
        {5, Ellipse, 0.0f, -0.42f, 0.15f, 0.14f, 0, 0, 150, 110, 70},
        {5, Ellipse, 0.0f, -0.29f, 0.05f, 0.03f, 0, 0, 90, 60, 40},
        // The trader: hood, face, hat, eye.
        {2, Ellipse, 0.05f, 0.02f, 0.26f, 0.24f, 0, 0, hr, hg, hb},
        {2, Ellipse, 0.12f, 0.0f, 0.17f, 0.16f, 0, 0, 236, 196, 160},
        {2, Capsule, -0.22f, 0.2f, 0.32f, 0.2f, 0.05f, 0, hr - 30, hg - 20, hb - 30},
        {2, Ellipse, 0.05f, 0.3f, 0.16f, 0.12f, 0, 0, hr, hg, hb},
        {2, Ellipse, 0.18f, 0.05f, 0.04f, 0.04f, 0, 0, 255, 210, 80},
        {2, Ellipse, 0.19f, 0.05f, 0.02f, 0.025f, 0, 0, 30, 20, 20},
        {3, Ellipse, 0.0f, 0.0f, 0.12f, 0.04f, 0, 0, 245, 245, 245},
        {3, Ellipse, 0.02f, -0.04f, 0.05f, 0.025f, 0, 0, 120, 40, 40},
        {6, Capsule, 0.0f, 0.0f, -0.2f, 0.1f, 0.025f, 0, gr, gg, gb},
        {6, Ellipse, -0.22f, 0.1f, 0.05f, 0.05f, 0, 0, gr, gg, gb},
    };
    return d;
}

// The glider: a broad, flat beast with a skin stretched along its flanks from its front
// to its back legs that ripples as it goes, a banded back, a short tail and a blunt head
// with a frill. Its back is wide and level enough to stand on.
CreatureDescription Glider()
{
    CreatureDescription d;
    d.name = "Glider";
    d.width = 3.0f;
    d.height = 1.5f;
    d.bob = 0.03f;
    d.legSwing = 0.45f;
    d.wingFlap = 0.12f;
    d.bones = {
        {-1, 0.0f, -0.1f, BodyPart, StillMotion},     // 0 body
        {0, -0.8f, 0.0f, BodyPart, TailMotion},       // 1 tail
        {0, 0.82f, 0.05f, HeadPart, HeadMotion},      // 2 head
        {2, 0.28f, -0.06f, HeadPart, JawMotion},      // 3 jaw
        {0, 0.5f, -0.2f, LegsPart, FrontLegMotion},   // 4 front leg
        {0, -0.5f, -0.2f, LegsPart, BackLegMotion},   // 5 back leg
        {0, 0.0f, 0.0f, BodyPart, WingMotion},        // 6 flank skin
        {2, 0.0f, 0.12f, HeadPart, EarMotion},        // 7 frill
    };
    const uint8_t sr = 64, sg = 118, sb = 132;    // skin
    const uint8_t mr = 150, mg = 196, mb = 178;   // flank skin
    const uint8_t br = 206, bg = 212, bb = 180;   // belly
    const uint8_t dr = 36, dg = 66, db = 86;      // bands
    d.pieces = {
        // The flank skin behind everything, then the tail and the body.
        {6, Ellipse, 0.0f, -0.06f, 1.2f, 0.2f, 0, 0, mr, mg, mb},
        {6, Triangle, -1.2f, -0.06f, -0.7f, -0.06f, -1.05f, -0.24f, mr - 20, mg - 20, mb - 20},
        {1, Capsule, 0.0f, 0.0f, -0.5f, 0.06f, 0.1f, 0, sr, sg, sb},
        {1, Triangle, -0.4f, 0.06f, -0.7f, 0.2f, -0.7f, -0.06f, dr, dg, db},
        {0, Ellipse, 0.0f, 0.0f, 0.88f, 0.28f, 0, 0, sr, sg, sb},
        {0, Ellipse, 0.05f, -0.13f, 0.72f, 0.12f, 0, 0, br, bg, bb},
        // Bands across the back.
        {0, Ellipse, -0.5f, 0.14f, 0.08f, 0.13f, 0.2f, 0, dr, dg, db},
        {0, Ellipse, -0.2f, 0.18f, 0.08f, 0.12f, 0.1f, 0, dr, dg, db},
        {0, Ellipse, 0.1f, 0.18f, 0.08f, 0.12f, 0, 0, dr, dg, db},
        {0, Ellipse, 0.4f, 0.15f, 0.08f, 0.12f, -0.1f, 0, dr, dg, db},
        // Legs: short and splayed, down to broad feet.
        {4, Capsule, 0.0f, 0.0f, 0.08f, -0.32f, 0.08f, 0, sr - 14, sg - 14, sb - 14},
        {4, Ellipse, 0.14f, -0.36f, 0.14f, 0.05f, 0, 0, dr, dg, db},
        {5, Capsule, 0.0f, 0.0f, -0.04f, -0.32f, 0.09f, 0, sr - 14, sg - 14, sb - 14},
        {5, Ellipse, 0.06f, -0.36f, 0.15f, 0.05f, 0, 0, dr, dg, db},
        // Head: the frill behind it, skull, jaw, eye.
        {7, Triangle, -0.18f, -0.04f, -0.02f, 0.0f, -0.2f, 0.18f, mr, mg - 40, mb - 60},
        {7, Triangle, -0.08f, 0.0f, 0.06f, 0.02f, -0.06f, 0.16f, mr, mg - 40, mb - 60},
        {2, Ellipse, 0.14f, 0.0f, 0.3f, 0.16f, 0.05f, 0, sr + 12, sg + 12, sb + 8},
        {3, Ellipse, 0.0f, -0.02f, 0.2f, 0.06f, 0, 0, br, bg - 30, bb - 30},
        {2, Ellipse, 0.22f, 0.07f, 0.05f, 0.05f, 0, 0, 250, 240, 200},
        {2, Ellipse, 0.235f, 0.07f, 0.025f, 0.035f, 0, 0, 20, 20, 20},
    };
    return d;
}

// The hanging mantis: a pale cave mantis with a swollen, banded abdomen that spins its
// thread, long thin legs for clinging under roofs, and a small head with hooked jaws.
CreatureDescription HangingMantis()
{
    CreatureDescription d;
    d.name = "HangingMantis";
    d.width = 1.6f;
    d.height = 1.4f;
    d.bob = 0.02f;
    d.legSwing = 0.55f;
    d.wingFlap = 0.0f;
    d.hangs = true;
    d.bones = {
        {-1, 0.0f, 0.0f, BodyPart, StillMotion},      // 0 thorax
        {0, -0.1f, 0.05f, BodyPart, TailMotion},      // 1 abdomen
        {0, 0.25f, 0.1f, HeadPart, HeadMotion},       // 2 head
        {2, 0.12f, -0.02f, HeadPart, JawMotion},      // 3 jaws
        {0, 0.1f, -0.1f, LegsPart, FrontLegMotion},   // 4 front leg
        {0, -0.15f, -0.1f, LegsPart, BackLegMotion},  // 5 back leg
        {2, 0.0f, 0.08f, HeadPart, EarMotion},        // 6 feelers
    };
    const uint8_t br = 200, bg = 196, bb = 170;  // pale body
    const uint8_t sr = 120, sg = 110, sb = 130;  // bands
    const uint8_t lr = 150, lg = 140, lb = 120;  // legs
    d.pieces = {
        // The spinning abdomen with its bands, then the thorax.
        {1, Ellipse, -0.3f, 0.05f, 0.38f, 0.26f, 0.1f, 0, br, bg, bb},
        {1, Capsule, -0.45f, -0.15f, -0.4f, 0.25f, 0.035f, 0, sr, sg, sb},
        {1, Capsule, -0.25f, -0.18f, -0.2f, 0.28f, 0.035f, 0, sr, sg, sb},
        {1, Ellipse, -0.65f, 0.02f, 0.06f, 0.05f, 0, 0, sr - 40, sg - 40, sb - 40},
        {0, Ellipse, 0.05f, 0.0f, 0.2f, 0.14f, 0, 0, br - 20, bg - 20, bb - 20},
        // Legs: long, thin and bent, for clinging.
        {4, Capsule, 0.0f, 0.0f, 0.3f, -0.25f, 0.035f, 0, lr, lg, lb},
        {4, Capsule, 0.3f, -0.25f, 0.35f, -0.6f, 0.025f, 0, lr, lg, lb},
        {5, Capsule, 0.0f, 0.0f, -0.3f, -0.25f, 0.035f, 0, lr, lg, lb},
        {5, Capsule, -0.3f, -0.25f, -0.4f, -0.6f, 0.025f, 0, lr, lg, lb},
        // Head: small and round, a red eye, hooked jaws and feelers.
        {6, Capsule, 0.0f, 0.0f, 0.2f, 0.25f, 0.012f, 0, sr, sg, sb},
        {2, Ellipse, 0.0f, 0.0f, 0.13f, 0.11f, 0, 0, br, bg, bb},
        {2, Ellipse, 0.05f, 0.03f, 0.04f, 0.04f, 0, 0, 200, 40, 40},
        {3, Triangle, 0.0f, 0.0f, 0.12f, -0.02f, 0.05f, -0.1f, 90, 70, 60},
    };
    return d;
}

// The cultist warden: a black-scaled war beast of the basilisk's build but half again as large
// every way, bone-white spikes along its back and ember eyes, ridden by a hooded cultist in a
// red robe who holds a staff topped with a glowing stone. Its bones and pieces are in the
// basilisk's units (its feet 0.72 under its centre, as the basilisk's body stands); its box is
// 3.75 x 3 units, tall enough for the rider and the staff.
CreatureDescription BossCultist()
{
    CreatureDescription d;
    d.name = "BossCultist";
    d.scale = 1.5f;
    d.width = 2.5f * d.scale;
    d.height = 2.0f * d.scale;
    d.bob = 0.03f;
    d.legSwing = 0.5f;
    d.wingFlap = 0.0f;
    d.bones = {
        {-1, 0.0f, -0.05f, BodyPart, StillMotion},     // 0 body and rider
        {0, -0.55f, 0.0f, BodyPart, TailMotion},       // 1 tail
        {0, 0.55f, 0.1f, HeadPart, HeadMotion},        // 2 head
        {2, 0.25f, -0.05f, HeadPart, JawMotion},       // 3 jaw
        {0, 0.35f, -0.2f, LegsPart, FrontLegMotion},   // 4 front leg
        {0, -0.35f, -0.2f, LegsPart, BackLegMotion},   // 5 back leg
    };
    const uint8_t sr = 52, sg = 44, sb = 60;     // scales
    const uint8_t br = 96, bg = 78, bb = 90;     // belly
    const uint8_t kr = 226, kg = 218, kb = 196;  // bone spikes
    const uint8_t rr = 150, rg = 30, rb = 36;    // robe
    d.pieces = {
        // Tail, then the body over it, and the spikes along its back.
        {1, Triangle, 0.05f, 0.18f, 0.05f, -0.2f, -0.75f, 0.0f, sr, sg, sb},
        {1, Triangle, -0.35f, 0.08f, -0.55f, 0.06f, -0.5f, 0.24f, kr, kg, kb},
        {0, Ellipse, 0.0f, 0.0f, 0.74f, 0.32f, 0, 0, sr, sg, sb},
        {0, Ellipse, 0.05f, -0.14f, 0.56f, 0.14f, 0, 0, br, bg, bb},
        {0, Triangle, -0.62f, 0.12f, -0.42f, 0.2f, -0.62f, 0.4f, kr, kg, kb},
        {0, Triangle, 0.3f, 0.24f, 0.55f, 0.16f, 0.55f, 0.44f, kr, kg, kb},
        // The saddle cloth, and the rider: robe, arm, hood and the shadow of the face.
        {0, Ellipse, -0.1f, 0.22f, 0.34f, 0.1f, 0, 0, rr - 40, rg, rb},
        {0, Triangle, -0.36f, 0.22f, 0.14f, 0.22f, -0.1f, 0.8f, rr, rg, rb},
        {0, Capsule, -0.1f, 0.6f, 0.2f, 0.45f, 0.055f, 0, rr - 20, rg, rb},
        {0, Capsule, 0.24f, 0.2f, 0.24f, 0.98f, 0.025f, 0, 90, 60, 40},
        {0, Ellipse, 0.24f, 0.98f, 0.06f, 0.06f, 0, 0, 120, 230, 200},
        {0, Ellipse, -0.08f, 0.8f, 0.13f, 0.12f, 0, 0, rr - 30, rg, rb},
        {0, Ellipse, -0.03f, 0.78f, 0.07f, 0.07f, 0, 0, 20, 14, 18},
        {0, Ellipse, -0.005f, 0.79f, 0.02f, 0.02f, 0, 0, 255, 180, 60},
        // Legs: thick, with pale claws.
        {4, Capsule, 0.0f, 0.0f, 0.05f, -0.38f, 0.1f, 0, sr - 10, sg - 10, sb - 10},
        {4, Ellipse, 0.12f, -0.42f, 0.15f, 0.05f, 0, 0, kr, kg, kb},
        {5, Capsule, 0.0f, 0.0f, -0.03f, -0.38f, 0.11f, 0, sr - 10, sg - 10, sb - 10},
        {5, Ellipse, 0.08f, -0.42f, 0.15f, 0.05f, 0, 0, kr, kg, kb},
        // Head: skull, jaw with fangs, an ember eye and swept-back horns.
        {2, Triangle, -0.02f, 0.12f, 0.1f, 0.2f, -0.3f, 0.36f, kr, kg, kb},
        {2, Ellipse, 0.18f, 0.04f, 0.3f, 0.16f, 0.1f, 0, sr + 12, sg + 8, sb + 12},
        {3, Ellipse, 0.0f, -0.02f, 0.22f, 0.07f, 0, 0, br, bg - 10, bb - 10},
        {3, Triangle, 0.1f, 0.02f, 0.16f, 0.02f, 0.13f, -0.06f, kr, kg, kb},
        {2, Ellipse, 0.22f, 0.1f, 0.055f, 0.045f, 0, 0, 255, 120, 30},
        {2, Ellipse, 0.235f, 0.1f, 0.02f, 0.03f, 0, 0, 40, 0, 0},
    };
    return d;
}

std::vector<CreatureDescription> Creatures()
{
    return {Basilisk(), Bat(), Mantis(), MerchantOfClouds(), Glider(), HangingMantis(), BossCultist()};
}

// One animation of a part: its frames in the part's sheet.
struct AnimationPlan
{
    int index;
    int firstFrame;
    int numFrames;
    float framesPerSecond;
    bool looping;
};

// What a frame asks of the bones.
struct FrameRequest
{
    int animation; // 1..7, or 0 for the legs' lean frames
    float phase;   // 0..1 across the animation
    float lean;    // lean frames: 0 swept back .. 1 swept forward
    int headLook;  // head frames: 1 up, 2 back, 3 forward, 4 down, 0 none
};

struct BonePose
{
    float x, y, angle;
};

float Wave(float phase, float cycles = 1.0f)
{
    return std::sin(2.0f * Pi * phase * cycles);
}

float MotionAngle(const CreatureDescription& c, BoneMotion motion, const FrameRequest& f)
{
    const float flap = c.wingFlap * Wave(f.phase, f.animation == 4 ? 0.5f : 1.0f);
    switch (motion)
    {
    case StillMotion:
        return 0.0f;
    case TailMotion:
        if (f.animation == 4)
            return -0.4f * f.phase;
        if (f.animation == 3 || f.animation == 6)
            return 0.25f;
        return 0.12f * Wave(f.phase);
    case HeadMotion:
        if (f.headLook == 1)
            return 0.4f;
        if (f.headLook == 2)
            return 0.15f;
        if (f.headLook == 3)
            return -0.1f;
        if (f.headLook == 4)
            return -0.3f;
        if (f.animation == 4)
            return -0.7f * f.phase;
        if (f.animation == 5)
            return -0.15f;
        if (f.animation == 6 || f.animation == 7)
            return -0.2f * Wave(f.phase * 0.5f);
        return 0.05f * Wave(f.phase);
    case JawMotion:
        if (f.animation == 6 || f.animation == 7)
            return -0.6f * Wave(f.phase * 0.5f);
        if (f.animation == 4)
            return -0.35f;
        return 0.0f;
    case FrontLegMotion:
    case BackLegMotion:
    {
        const float side = motion == FrontLegMotion ? 1.0f : -1.0f;
        if (f.animation == 0)
            return (f.lean - 0.5f) * 1.4f + side * 0.08f;
        if (f.animation == 2)
            return side * c.legSwing * Wave(f.phase);
        if (f.animation == 4)
            return 0.9f * f.phase * side;
        if (f.animation == 5)
            return side * 0.45f;
        return 0.0f;
    }
    case WingMotion:
        if (f.animation == 4)
            return -0.9f * f.phase;
        return flap;
    case EarMotion:
        return f.animation == 4 ? -0.5f * f.phase : 0.0f;
    }
    return 0.0f;
}

// Where every bone lies in the box for a frame.
std::vector<BonePose> PoseBones(const CreatureDescription& c, const FrameRequest& f)
{
    float rise = 0.0f;
    if (f.animation == 1)
        rise = c.bob * 0.5f * Wave(f.phase);
    else if (f.animation == 2)
        rise = c.bob * std::fabs(Wave(f.phase));
    else if (f.animation == 5)
        rise = -0.15f * f.phase;
    else if (f.animation == 4)
        rise = -0.15f * f.phase;
    float push = 0.0f;
    if (f.animation == 6 || f.animation == 7)
        push = 0.1f * Wave(f.phase * 0.5f);
    if (f.headLook == 3)
        push = 0.06f;
    std::vector<BonePose> poses(c.bones.size());
    for (size_t i = 0; i < c.bones.size(); ++i)
    {
        const Bone& bone = c.bones[i];
        const float angle = MotionAngle(c, bone.motion, f);
        if (bone.parent < 0)
        {
            poses[i] = {bone.pivotX + push * 0.5f, bone.pivotY + rise, angle};
            continue;
        }
        const BonePose& parent = poses[static_cast<size_t>(bone.parent)];
        const float cs = std::cos(parent.angle);
        const float sn = std::sin(parent.angle);
        float px = bone.pivotX;
        if (bone.motion == HeadMotion)
            px += push;
        poses[i] = {parent.x + px * cs - bone.pivotY * sn, parent.y + px * sn + bone.pivotY * cs, parent.angle + angle};
    }
    return poses;
}

bool InsidePiece(const Piece& p, float x, float y)
{
    switch (p.kind)
    {
    case Ellipse:
    {
        const float cs = std::cos(-p.e);
        const float sn = std::sin(-p.e);
        const float dx = x - p.a;
        const float dy = y - p.b;
        const float lx = dx * cs - dy * sn;
        const float ly = dx * sn + dy * cs;
        return (lx * lx) / (p.c * p.c) + (ly * ly) / (p.d * p.d) <= 1.0f;
    }
    case Capsule:
    {
        const float vx = p.c - p.a;
        const float vy = p.d - p.b;
        const float len2 = vx * vx + vy * vy;
        float t = len2 > 0.0f ? ((x - p.a) * vx + (y - p.b) * vy) / len2 : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float dx = x - (p.a + vx * t);
        const float dy = y - (p.b + vy * t);
        return dx * dx + dy * dy <= p.e * p.e;
    }
    case Triangle:
    {
        const float d1 = (x - p.c) * (p.b - p.d) - (p.a - p.c) * (y - p.d);
        const float d2 = (x - p.e) * (p.d - p.f) - (p.c - p.e) * (y - p.f);
        const float d3 = (x - p.a) * (p.f - p.b) - (p.e - p.a) * (y - p.b);
        const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
        const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
        return !(negative && positive);
    }
    }
    return false;
}

struct Pixel
{
    uint8_t r, g, b, a;
};

// Paints one frame of one part into the sheet at column `frame`.
void PaintFrame(const CreatureDescription& c, CreaturePart part, const FrameRequest& f, int frame, int frameW, int frameH,
                int sheetW, std::vector<Pixel>& sheet)
{
    const std::vector<BonePose> poses = PoseBones(c, f);
    // A dying creature greys as it goes.
    const float fade = f.animation == 4 ? 1.0f - 0.35f * f.phase : 1.0f;
    std::vector<Pixel> local(static_cast<size_t>(frameW) * frameH, Pixel{0, 0, 0, 0});
    for (int py = 0; py < frameH; ++py)
        for (int px = 0; px < frameW; ++px)
        {
            // Box units, origin at the centre, y up (row 0 is the bottom of the picture), and
            // the creature's own units.
            const float boxY = (static_cast<float>(py) + 0.5f) / PixelsPerUnit - c.height * 0.5f;
            const float x = ((static_cast<float>(px) + 0.5f) / PixelsPerUnit - c.width * 0.5f) / c.scale;
            const float y = boxY / c.scale;
            const Piece* top = nullptr;
            for (const Piece& piece : c.pieces)
            {
                const Bone& bone = c.bones[static_cast<size_t>(piece.bone)];
                if (bone.part != part)
                    continue;
                const BonePose& pose = poses[static_cast<size_t>(piece.bone)];
                const float cs = std::cos(-pose.angle);
                const float sn = std::sin(-pose.angle);
                const float dx = x - pose.x;
                const float dy = y - pose.y;
                if (InsidePiece(piece, dx * cs - dy * sn, dx * sn + dy * cs))
                    top = &piece;
            }
            if (!top)
                continue;
            // Lit from above.
            const float light = (0.8f + 0.35f * (boxY / c.height + 0.5f)) * fade;
            auto lit = [light](uint8_t v) {
                const float value = static_cast<float>(v) * light;
                return static_cast<uint8_t>(value > 255.0f ? 255 : static_cast<int>(value));
            };
            local[static_cast<size_t>(py) * frameW + px] = {lit(top->r), lit(top->g), lit(top->b2), 255};
        }
    // A dark outline where the shape meets the clear.
    for (int py = 0; py < frameH; ++py)
        for (int px = 0; px < frameW; ++px)
        {
            Pixel out = local[static_cast<size_t>(py) * frameW + px];
            if (out.a)
            {
                bool edge = false;
                for (int k = 0; k < 4 && !edge; ++k)
                {
                    const int nx = px + (k == 0 ? 1 : (k == 1 ? -1 : 0));
                    const int ny = py + (k == 2 ? 1 : (k == 3 ? -1 : 0));
                    edge = nx < 0 || ny < 0 || nx >= frameW || ny >= frameH ||
                           local[static_cast<size_t>(ny) * frameW + nx].a == 0;
                }
                if (edge)
                    out = {static_cast<uint8_t>(out.r / 3), static_cast<uint8_t>(out.g / 3),
                           static_cast<uint8_t>(out.b / 3), 255};
            }
            sheet[static_cast<size_t>(py) * sheetW + frame * frameW + px] = out;
        }
}

// The frames of a part in sheet order, and the animations over them.
struct PartPlan
{
    std::vector<FrameRequest> frames;
    std::vector<AnimationPlan> animations;
};

void AddAnimation(PartPlan& plan, int index, int frames, float fps, bool looping, int animation, int headLook = 0)
{
    const int first = static_cast<int>(plan.frames.size());
    for (int i = 0; i < frames; ++i)
    {
        const float phase = looping ? static_cast<float>(i) / frames
                                    : (frames > 1 ? static_cast<float>(i) / (frames - 1) : 0.0f);
        plan.frames.push_back({animation, phase, 0.5f, headLook});
    }
    plan.animations.push_back({index, first, frames, fps, looping});
}

// The same frames again under another index.
void Alias(PartPlan& plan, int index, int sourceIndex)
{
    for (const AnimationPlan& a : plan.animations)
        if (a.index == sourceIndex)
        {
            plan.animations.push_back({index, a.firstFrame, a.numFrames, a.framesPerSecond, a.looping});
            return;
        }
}

const int LeanFrames = 7;

PartPlan PlanPart(CreaturePart part)
{
    PartPlan plan;
    switch (part)
    {
    case BodyPart:
        AddAnimation(plan, 1, 4, 4.0f, true, 1);
        AddAnimation(plan, 2, 6, 10.0f, true, 2);
        AddAnimation(plan, 3, 4, 10.0f, true, 3);
        AddAnimation(plan, 4, 6, 4.0f, false, 4);
        AddAnimation(plan, 5, 3, 8.0f, false, 5);
        AddAnimation(plan, 6, 4, 10.0f, true, 6);
        AddAnimation(plan, 7, 4, 10.0f, true, 7);
        break;
    case LegsPart:
    {
        // The lean frames hold still: the creature picks the frame itself.
        const int first = 0;
        for (int i = 0; i < LeanFrames; ++i)
            plan.frames.push_back({0, 0.0f, static_cast<float>(i) / (LeanFrames - 1), 0});
        plan.animations.push_back({3, first, LeanFrames, 0.0f, true});
        plan.animations.push_back({6, first, LeanFrames, 0.0f, true});
        AddAnimation(plan, 1, 1, 0.0f, true, 1);
        AddAnimation(plan, 2, 6, 10.0f, true, 2);
        AddAnimation(plan, 4, 6, 4.0f, false, 4);
        AddAnimation(plan, 5, 3, 8.0f, false, 5);
        Alias(plan, 7, 1);
        break;
    }
    case HeadPart:
        AddAnimation(plan, 1, 1, 0.0f, true, 3, 1);
        AddAnimation(plan, 2, 1, 0.0f, true, 3, 2);
        AddAnimation(plan, 3, 1, 0.0f, true, 3, 3);
        AddAnimation(plan, 4, 1, 0.0f, true, 3, 4);
        AddAnimation(plan, 5, 1, 0.0f, true, 5);
        AddAnimation(plan, 6, 4, 10.0f, true, 6);
        Alias(plan, 7, 6);
        break;
    default:
        break;
    }
    return plan;
}

// An uncompressed 32-bit Targa, bottom row first.
std::string SheetTarga(int width, int height, const std::vector<Pixel>& pixels)
{
    std::string out = TargaHeader(width, height, false);
    for (const Pixel& p : pixels)
        AppendTargaPixel(out, p.r, p.g, p.b, p.a);
    return out;
}

std::string AnimationFile(const CreatureDescription& c, CreaturePart part, const PartPlan& plan, int frameW)
{
    const std::string sheet = std::string("../Data/Materials/Textures/Creatures/") + c.name + "_" + PartNames[part] + ".tga";
    std::string out = std::string("-- Written by the texture tool (texgen creatureart): the animations of the ") + c.name +
                      "'s " + PartNames[part] + " sheet.\nAnimations =\n{\n";
    for (int index = 1; index <= 7; ++index)
        for (const AnimationPlan& a : plan.animations)
        {
            if (a.index != index)
                continue;
            char line[512];
            std::snprintf(line, sizeof(line),
                          "    [%d] = { colorMap = { value = \"%s\", useMipmapping = false }, maxFramesInSheet = %d, "
                          "startFrameInSheet = %d, numFrames = %d, framesPerSecond = %g, looping = %s, frameWidth = %d },\n",
                          index, sheet.c_str(), static_cast<int>(plan.frames.size()), a.firstFrame, a.numFrames,
                          static_cast<double>(a.framesPerSecond), a.looping ? "true" : "false", frameW);
            out += line;
        }
    out += "}\n";
    return out;
}

// A hanging creature's animations: 1 still, 2 on its thread, 3 crawling, 4 falling, 5 the
// bite (played once in every part, so that the first sprite of the creature stops when it
// ends), 6 still, 7 dead.
PartPlan PlanHangingPart(CreaturePart part)
{
    PartPlan plan;
    switch (part)
    {
    case BodyPart:
    case LegsPart:
        AddAnimation(plan, 1, part == BodyPart ? 4 : 1, 4.0f, true, 1);
        AddAnimation(plan, 2, 1, 0.0f, true, 5);
        AddAnimation(plan, 3, 6, 10.0f, true, 2);
        AddAnimation(plan, 4, 4, 10.0f, true, 3);
        AddAnimation(plan, 5, 4, 12.0f, false, 7);
        Alias(plan, 6, 1);
        AddAnimation(plan, 7, 6, 8.0f, false, 4);
        break;
    case HeadPart:
        AddAnimation(plan, 1, 1, 0.0f, true, 3, 4);
        AddAnimation(plan, 2, 1, 0.0f, true, 3, 4);
        AddAnimation(plan, 3, 1, 0.0f, true, 3, 3);
        AddAnimation(plan, 4, 1, 0.0f, true, 3, 1);
        AddAnimation(plan, 5, 4, 12.0f, false, 6);
        Alias(plan, 6, 1);
        AddAnimation(plan, 7, 1, 0.0f, true, 3, 4);
        break;
    default:
        break;
    }
    return plan;
}

bool WriteCreature(const CreatureDescription& c, const std::string& textureDir, const std::string& animationDir)
{
    const int frameW = static_cast<int>(c.width * PixelsPerUnit + 0.5f);
    const int frameH = static_cast<int>(c.height * PixelsPerUnit + 0.5f);
    bool ok = true;
    for (int part = 0; part < NumParts; ++part)
    {
        const PartPlan plan =
            c.hangs ? PlanHangingPart(static_cast<CreaturePart>(part)) : PlanPart(static_cast<CreaturePart>(part));
        const int count = static_cast<int>(plan.frames.size());
        const int sheetW = frameW * count;
        std::vector<Pixel> sheet(static_cast<size_t>(sheetW) * frameH, Pixel{0, 0, 0, 0});
        for (int i = 0; i < count; ++i)
            PaintFrame(c, static_cast<CreaturePart>(part), plan.frames[static_cast<size_t>(i)], i, frameW, frameH, sheetW,
                       sheet);
        const std::string base = std::string(c.name) + "_" + PartNames[part];
        ok = WriteFile(textureDir + "/" + base + ".tga", SheetTarga(sheetW, frameH, sheet)) && ok;
        ok = WriteFile(animationDir + "/" + base + ".lua",
                       AnimationFile(c, static_cast<CreaturePart>(part), plan, frameW)) &&
             ok;
    }
    return ok;
}
} // namespace

int CreatureArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "creatureart") != 0)
        return -1;
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: texgen creatureart <textureDir> <animationDir> [creature...]\n");
        return 2;
    }
    bool ok = true;
    int written = 0;
    for (const CreatureDescription& c : Creatures())
    {
        bool wanted = argc == 4;
        for (int i = 4; i < argc && !wanted; ++i)
            wanted = std::strcmp(argv[i], c.name) == 0;
        if (!wanted)
            continue;
        ok = WriteCreature(c, argv[2], argv[3]) && ok;
        ++written;
    }
    for (int i = 4; i < argc; ++i)
    {
        bool known = false;
        for (const CreatureDescription& c : Creatures())
            known = known || std::strcmp(argv[i], c.name) == 0;
        if (!known)
        {
            std::fprintf(stderr, "texgen: no creature named %s\n", argv[i]);
            ok = false;
        }
    }
    return ok && written > 0 ? 0 : 1;
}
