#pragma once
// The board of the game scene: the cell markers, the bubble objects of the
// 150 x 11 grid, the containers they are sorted into, the ready queue and the
// hit wobble. The rules (what stands where, groups, support, the landing
// prediction) are the board core's (BubbleBoard and its helpers); this class
// keeps the scene's objects in step with it.
//
// Its operations are a front: set-up and scroll-in are BoardSetUp's, the
// queue ReadyQueue's and the hit wobble HitWobble's; removals, falls, the
// settle check and the culling of hidden rows are its own.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/BoardGrid.h"
#include "board/BoardSetUp.h"
#include "board/rules/BubbleBoard.h"
#include "board/rules/BubbleKindTable.h"
#include "board/HitWobble.h"
#include "board/rules/LevelLayers.h"
#include "board/ReadyQueue.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/PhysicsMaterial.h"

class BubbleObj;

class BubbleSpawner : public engine::Component {
public:
    static constexpr int rows = BoardGrid::rows;
    static constexpr int cols = BoardGrid::cols;
    // Depths in the board: bubbles at rest, falling, and what stands in front.
    static constexpr float restZ = -10.0f;
    static constexpr float frontZ = -20.0f;
    // Collision layers of a ready bubble and of a fired one.
    static constexpr int readyLayer = 22;
    static constexpr int firedLayer = 8;

    // False from the moment the board is enabled until set-up hands over to the
    // ready-go banner; true afterwards and whenever the board is disabled.
    static inline bool IsWait = false;
    // The current board, set when a board starts.
    static inline engine::Weak<BubbleSpawner> Instance;

    // ---- scene content
    std::string ballPrefab = "Prefabs/Game/Ball";  // a bubble: BubbleObj, ReadyBubble, its picture
    std::string boxPrefab = "Prefabs/Game/Box";    // a cell marker
    engine::Weak<engine::Node> BallParent;         // "-Ball": the grid bubbles, in the order they were added
    engine::Weak<engine::Node> LineParent;         // the aim line
    engine::Weak<engine::Node> TopBallFlyParent;   // "-BallFly": the fly-level character
    engine::Weak<engine::Node> BoxParent;          // "-Box": the cell markers
    engine::Weak<engine::Node> FallParent;         // "-Fall": falling bubbles
    engine::Weak<engine::Node> FXParent;           // removal effects
    engine::Weak<engine::Node> RemoveParent;       // "-Remove": bubbles whose removal still runs
    engine::Weak<engine::Node> ReadyBubbleParent;  // "-ReadyBubble": the queue
    engine::Weak<engine::Node> Par_emitter_light;  // switched on when the scroll-in ends
    engine::Weak<engine::Node> skill4BubbleParent;  // the height the board-wide combination effects stand at
    engine::Weak<engine::Node> Bossobj;             // the boss figure of a boss level

    // ---- state
    engine::Weak<BubbleObj> BubbleFlyObj;  // the fly-level character, never part of the grid
    engine::Weak<engine::Node> buyskillGang;
    int lastRow = 0;
    engine::Weak<BubbleObj> ready_1, ready_2, ready_3;  // front (the next shot), second, third
    std::array<engine::Weak<BubbleObj>, 3> skillBingsquares;
    bool isCheckMove = false;
    bool initMoveLevelUp = false;  // the scroll-in has been started
    bool initEnd = false;          // set-up has finished
    bool initReady = false;        // handed over to the ready-go banner; the queue exists
    bool isReadyMove = false;      // the queue is moving: no shot, no bucket tap
    float movetime = 0.2f;         // one queue move
    bool useyanchangxian = false;  // the extended aim line
    bool gameMove = false;         // true until the scroll-in ends: no shot

    // ---- the board core: what stands in each cell, and the counters the rules share
    BubbleBoard& board() { return *board_; }
    const BubbleBoard& board() const { return *board_; }
    const BubbleKindTable& kinds() const { return kinds_; }

    // ---- grid and geometry
    static bool IsValidPos(int nRow, int nCol) { return BoardGrid::IsValidPos(nRow, nCol); }
    static engine::Vec2 GetPosByRowAndCol(int row, int col) { return BoardGrid::GetPosByRowAndCol(row, col); }
    static Neighbours GetAround(int nRow, int nCol) { return BoardGrid::GetAround(nRow, nCol); }
    engine::Vec3 MoveToPos(engine::Vec3 nowPos) const { return BoardGrid::MoveToPos(nowPos, board_->offsetStep); }
    // The marker of a cell; the caller passes row 0..149 and col 0..10.
    engine::Node* GetSquare(int row, int col) const;
    // The cell markers as the fly level's way-points (the same objects as the
    // markers); null outside 0..149, 0..10.
    engine::Node* BubbleFlyArray(int row, int col) const {
        return row >= 0 && row < rows && col >= 0 && col < cols ? GetSquare(row, col) : nullptr;
    }
    // The bubble object standing in a cell, or null.
    BubbleObj* BubbleArray(int row, int col) const;
    BubbleObj* BubbleArray(Cell c) const { return BubbleArray(c.row, c.col); }
    void SetBubbleArray(Cell c, BubbleObj* bubble);
    // A point of the board's own frame (that of the cell centres) in the world, and back.
    engine::Vec3 BoardToWorld(engine::Vec2 p, float z) const;
    engine::Vec2 WorldToBoard(engine::Vec3 world) const;

    // ---- set-up and scroll-in
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update(float dt) override;
    // Switches off the pictures of grid rows outside the camera's view, so a
    // deep board draws only what can be seen.
    void lateUpdate(float dt) override;
    bool rowShown(int row) const { return row >= shownFirst_ && row <= shownLast_; }
    void MoveEnd();
    void createBox();
    void createBubble();
    // A grid bubble for a cell the core has set up.
    BubbleObj* SpawnerInitData(Cell cell);
    BubbleObj* SpawnerInitDataFly(const BubbleObjData& fly);
    BubbleObj* createBall(engine::Vec3 vec);
    BubbleObj* createBallFly(engine::Vec3 vec);
    engine::Routine GameInitEnd();
    // Lays the board out from level data (the start reads it from the current
    // level), with the play's colour rotation drawn unless one is given; false
    // when the level cannot be laid out.
    bool SetUp(const LevelLayers& level, int rotation = -1);
    // The win sweep once the goal is met: on the persistent start-up object,
    // every grid bubble goes at 100 points, the loose ones fall, and then the
    // queue and one new bubble per shot left fly up as fireworks before the
    // goal controller's win check (no fireworks above level 10000).
    virtual void WinFallBubble();

    // ---- ready queue
    void initReadyBubble(bool isusekey, bool bcut);
    BubbleObj* createReadyBall(engine::Vec3 vec);
    std::string GetKey(int index) const;
    void createReadyBubble();
    void Ready2BubbleRotateEnd();
    void Ready3BubbleRotateEnd();
    void createReadyBubbleBing(BubbleObj* obj);
    void ChangeBubble();
    // The colour of a new queue bubble, chosen from the board.
    std::string GetBubbleRandomKey1();

    // ---- hit wobble
    engine::Routine HitAnim(engine::Weak<BubbleObj> obj, BUBBLEDATA data, engine::Vec3 endpos, std::string key);
    void PlayHitAnim(BubbleObj* obj1, BubbleObj* obj2, float elasticity, float time1, float time2);
    void GetAnimList(std::vector<Cell>& vecPos, const std::vector<Cell>& _list, int row, int col) const;
    void GetAnimAllList(std::vector<Cell>& vecPos, const std::vector<Cell>& _list, int row, int col) const;

    // ---- removal
    // Takes the bubble of a cell off the grid (a seven-cell bubble with its
    // other cells) and starts its removal after `delay` s. False when the rules
    // keep it (its removal has started, a boss before the win, a chain's plain hit).
    bool RemoveBubble(Cell cell, float delay = 0, bool bboss3Kill = true, bool isFallBubble = false);
    // The scene side of removals the core has made: the first record's bubble
    // waits `delay` s, the others (a seven-cell bubble's other cells) none.
    void PlayRemovals(const std::vector<RemovalRecord>& records, float delay, bool bboss3Kill,
                      bool isFallBubble = false);
    // A removal effect named `fx` at a world point for `seconds`, under
    // `parent` (the effects container when null).
    engine::Node* PlayEffect(std::string_view fx, engine::Vec3 world, float seconds, engine::Node* parent = nullptr);

    // ---- falls and the settle check
    // The surface of falling bubbles (scene content).
    engine::PhysicsMaterial fallPhysicsMaterial2D{0.2f, 0.35f};
    // The end-of-shot colour refresh: random-colour bubbles, doors (when
    // `opendoor`) and queue colours no longer on the board.
    void ChangeRandom(bool opendoor);
    // The settle check after a shot, polling until nothing moves any more; with
    // no shots left it opens the out-of-bubbles offer. A newer check replaces a
    // running one, so the offer opens once.
    engine::Routine checkMove();

    // ---- boosters (BubbleSpawnerSkills.cpp): the entry points level play calls
    // Each useSkill waits for the queue (a check every 0.1 s) and acts once.
    void useSkill1();     // the long aim line
    void useSkill2();     // the third queue bubble
    void useSkill3();     // the front bubble becomes a bomb
    void useSkill1_in();  // ... a magic sword
    void useSkill3_in();  // ... a magic elf
    // The front bubble exists and has not been fired.
    bool isCanUseSkill() const;
    // No queue bubble carries an element, a bomb, a sword or an elf.
    bool isCanUseDownSkill() const;
    // Bucket `index` may be put on the front bubble.
    bool isCanUseGanSkill(int index) const;
    // Applies bucket `ID` to the front bubble, with a copy of the bucket's
    // effect `obj` over it.
    void ChangeToSkill(int ID, std::string_view effect);
    // Skill hits the boss has taken before the win (each costs it 5 hit points).
    int bossSkillHits = 0;

    // ---- the win sweep and its fireworks (BubbleSpawnerWin.cpp)
    int iOverShootBubbleCount = 0;  // shots left when the fireworks start
    // The launch index of the next firework and its direction (true: rising).
    static inline int iiOverShootBubbleCountIndex = -5;
    bool biiOverShootBubbleCountIndexstate = true;
    bool bmoveaniState = true;         // no feed bubble is on its way
    bool showFuBenStartPanel = false;  // read and cleared by the win screen
    // The fireworks: the queue, then one new bubble per shot left.
    engine::Routine GameOverShootBubble();
    // Brings one feed bubble to the front and fires it.
    void moveani();

private:
    friend class BoardSetUp;
    friend class ReadyQueue;
    friend class HitWobble;

    std::uint32_t settleRun_ = 0;  // the running settle check
    // The booster routines: wait for the queue, then act.
    engine::Routine skillWhenReady(void (BubbleSpawner::*act)());
    void skill1();
    void skill2();
    void skill3();
    void skill1_in();
    void skill3_in();

    static engine::Routine IEWinFallBubble(engine::Weak<BubbleSpawner> board);
    // Fires a queue or feed bubble with the current launch index.
    void launchFirework(BubbleObj* bubble);
    // A bubble's curved way to the front spot, `then` at its end.
    void curveToFront(BubbleObj* bubble, float seconds, std::function<void()> then);
    engine::Node* container(const char* name);
    // A bubble from the template at a world point under a container.
    BubbleObj* makeBall(engine::Node* parent, engine::Vec3 world);
    void queueSettled() { isReadyMove = false; }
    int lowrow() const;
    static std::size_t index(int row, int col) { return static_cast<std::size_t>(BoardGrid::Index(row, col)); }

    // The grid rows whose pictures are on: [shownFirst_, shownLast_], empty when first > last.
    void showRows(int first, int last);
    void showRow(int row, bool shown);
    int shownFirst_ = 0;
    int shownLast_ = -1;
    bool levelLoaded_ = false;
    std::uint64_t ballsMade_ = 0;
    BubbleKindTable kinds_;
    std::unique_ptr<BubbleBoard> board_;
    std::array<engine::Weak<BubbleObj>, BoardGrid::cellCount> bubbles_;
    std::array<engine::Node*, BoardGrid::cellCount> squares_{};

    BoardSetUp setUp_{*this};
    ReadyQueue queue_{*this};
    HitWobble wobble_{*this};
};
