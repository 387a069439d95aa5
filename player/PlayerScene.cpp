/*
 * Turns the player's words into a command and draws one still picture for it. RenderPlayerScene
 * sets ProjectFolder and loads the database first, then draws either the start map or a monster
 * group while that database is still alive. A project file that cannot be read ends the drawing
 * with an exception, while a picture that cannot be loaded is simply left out. Parsing and the two
 * size functions at the end need no project.
 */
#include "player/PlayerScene.h"

#include <algorithm>
#include <functional>

#include <QPainter>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_System.h"
#include "TOV_RT/Picture.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

namespace {

constexpr int32_t kCell = 16;

// Takes digits alone, so a sign or a blank is refused. On a refusal value may hold the digits read
// so far: "12x" leaves 12.
bool ReadNumber(const std::string& text, int32_t& value)
{
    // Nine digits at most keep the sum inside int32_t: 999999999 fits, while ten digits could
    // overflow.
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The result tells whether the word is one of the two. value is false for the second word and for
// an unknown one alike, so callers must test the result.
bool ReadChoice(const std::string& text, const char* yes, const char* no, bool& value)
{
    value = text == yes;
    return value || text == no;
}

QImage BoardImage(const TCorviaBoard& board)
{
    // This QImage only borrows the board's pixels; the copy lets the result outlive the board, a
    // local of RenderStartMap.
    return QImage(board.GetBits(), board.GetWidth(), board.GetHeight(), board.BytesPerLine(), QImage::Format_RGB16)
        .copy();
}

// A picture file as an image; a null image when the file does not load. A keyed picture
// leaves its pixels of palette index 0 transparent, as the game draws monsters and foregrounds.
QImage PictureImage(const std::string& fileName, bool keyed = false)
{
    try {
        Picture picture;
        LoadBitmapFile(picture, fileName);
        // Only pictures with a palette can be keyed; a deeper one falls through and comes out
        // opaque even when keyed is asked for.
        if (keyed && picture.BitsPerPixel() <= 8) {
            // At 8 bits each pixel is one byte, so the row can be indexed by x directly.
            const Picture indexed = picture.ConvertedTo(8);
            QImage image(indexed.Width(), indexed.Height(), QImage::Format_ARGB32);
            for (int32_t y = 0; y < indexed.Height(); ++y)
                for (int32_t x = 0; x < indexed.Width(); ++x) {
                    const uint8_t index = indexed.ScanLine(y)[x];
                    // An index past the end of a short palette takes a default entry instead of
                    // reading outside it.
                    const TPaletteEntry colour = index < indexed.Palette.size() ? indexed.Palette[index] : TPaletteEntry{};
                    // The index decides, not the colour: another entry with the same colour as
                    // entry 0 stays opaque, since qRgb sets full alpha.
                    image.setPixel(x, y, index == 0 ? 0u : qRgb(colour.Red, colour.Green, colour.Blue));
                }
            return image;
        }
        const Picture rgb = picture.ConvertedTo(24);
        // Wraps the rows of rgb with their own stride, so padding is skipped; the copy must be
        // made before rgb goes out of scope.
        QImage image(reinterpret_cast<const uchar*>(rgb.ScanLine(0)), rgb.Width(), rgb.Height(),
                     static_cast<qsizetype>(rgb.RowBytes()), QImage::Format_BGR888);
        return image.copy();
    } catch (const std::exception&) {
        return {};
    }
}

// Runs Load, which reads the project's file Name: bytes that are not what the file's format
// says are told naming it, never in the reader's own words.
void LoadProjectFile(const std::string& name, const std::function<void()>& load)
{
    // Only EReadError is reworded; other exceptions pass through unchanged.
    try {
        load();
    } catch (const EReadError& error) {
        const std::string path = ProjectFolder + name;
        throw EReadError(ReadFailureMessage(ResolvePath(path).value_or(path), error));
    }
}

QImage RenderStartMap()
{
    TZynMapTree tree;
    LoadProjectFile("TOV_RT.zyt", [&] { tree.LoadFromProject(); });
    const TZynMapStartPosition& start = *tree.StartPositions;
    // Map id 0 stands for no start position, and is refused before a map file name is made from
    // it.
    if (start.PartyMapId == 0)
        throw Exception("La position de départ du groupe n'est pas définie.");
    // The record alone first, so that a picture's fault is never told as the map file's; then
    // what the map's own load adds.
    TZynMap map(0);
    const std::string mapFile = MapFileName(start.PartyMapId);
    LoadProjectFile(mapFile, [&] { map.LoadRecordFromFile(ProjectFolder + mapFile, true); });
    map.SetRepeatType(map.RepeatType);
    map.RefreshChipSet();
    map.LoadCharSets();

    TCorviaBoard board;
    board.SetSize(kPlayerScreenWidth, kPlayerScreenHeight);
    const int32_t columns = kPlayerScreenWidth / kCell;
    const int32_t rows = kPlayerScreenHeight / kCell;
    // The party in the middle of the screen, unless the map's edge is nearer.
    const auto origin = [](int32_t position, int32_t size, int32_t count, bool wraps) {
        // The screen has 320 / 16 = 20 columns and 240 / 16 = 15 rows. A party at column 30 of a
        // 50-wide map gives 30 - 10 = 20, within the limits 0 and 30; at column 45 the 35 is cut
        // to 30. A wrapping map has no edge, so its first cell may be negative.
        const int32_t first = position - count / 2;
        if (wraps)
            return first;
        // A map smaller than the screen starts at 0; this also keeps the upper limit of clamp from
        // falling below the lower one, which clamp does not allow.
        return size <= count ? 0 : std::clamp(first, 0, size - count);
    };
    // A start the file places off the map is brought onto it: round a map that wraps, else to
    // its nearest cell.
    const auto onMap = [](int32_t position, int32_t size, bool wraps) {
        // Without cells there is nothing to wrap round, and size - 1 would be an invalid upper
        // limit for clamp.
        if (size <= 0)
            return 0;
        // On a 50-wide map, position 52 becomes 2 when it wraps and 49 when it does not.
        return static_cast<int32_t>(wraps ? FloorMod(position, size) : std::clamp(position, 0, size - 1));
    };
    const int32_t partyX = onMap(start.PartyX, map.Width, map.IsHorzRepeat());
    const int32_t partyY = onMap(start.PartyY, map.Height, map.IsVertRepeat());
    const int32_t left = origin(partyX, map.Width, columns, map.IsHorzRepeat());
    const int32_t top = origin(partyY, map.Height, rows, map.IsVertRepeat());
    TZynChipSetGraphic& tiles = *map.ChipSetGraphic;
    // The lower layer goes first, so that the upper one, drawn with transparency, lets it show
    // through.
    for (const TZynMapLayer* layer : {map.LowerLayer.get(), map.UpperLayer.get()}) {
        tiles.SetTransparent(layer == map.UpperLayer.get());
        for (int32_t y = 0; y < rows; ++y)
            for (int32_t x = 0; x < columns; ++x) {
                // The cell asked for can lie outside the map, on a small map or a wrapping one; a
                // negative value means there is no tile to draw.
                const int32_t value = layer->GetChip(left + x, top + y);
                if (value >= 0)
                    tiles.DrawTile(board, x * kCell, y * kCell, kCell, false, value, 0);
            }
    }
    QImage image = BoardImage(board);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 2));
    // The 2-pixel pen is centred on the outline. One pixel in and 14 wide, the frame covers
    // exactly the 16 pixels of the party's cell.
    painter.drawRect((partyX - left) * kCell + 1, (partyY - top) * kCell + 1, kCell - 2, kCell - 2);
    return image;
}

// Stretches the picture over the whole screen whatever its own size. One that does not load leaves
// what was painted before.
void DrawPicture(QPainter& painter, const std::string& name, const char* folder, bool keyed)
{
    const QImage picture = PictureImage(FindMaterialFile(name, folder, PictureExtensions), keyed);
    if (!picture.isNull())
        painter.drawImage(QRect(0, 0, kPlayerScreenWidth, kPlayerScreenHeight), picture);
}

// The background the monster groups page shows for the battle test: the frames of the terrain
// chosen there, else its backdrop picture; without one, the backdrop of the battle's terrain.
void DrawBattleBackground(QPainter& painter, int32_t terrainId)
{
    const TZynGroundItem* chosen = DBGround->TCatalogOf<TZynGroundItem>::FindItem(DBSystem->PreviewTerrainId);
    // The chosen terrain counts only with an id above 0 and its frame display switched on;
    // otherwise the backdrop rules below apply.
    if (chosen && DBSystem->PreviewTerrainId > 0 && chosen->FrameBackdrop != 0) {
        DrawPicture(painter, chosen->BackgroundName, "Frame", false);
        // The foreground comes second and keyed, so the background stays visible through its
        // pixels of index 0.
        if (chosen->UseForeground)
            DrawPicture(painter, chosen->ForegroundName, "Frame", true);
        return;
    }
    std::string backdrop = DBSystem->PreviewBackdrop;
    // The terrain from the command line is looked up only when no preview backdrop is named.
    if (backdrop.empty())
        if (const TZynGroundItem* terrain = DBGround->TCatalogOf<TZynGroundItem>::FindItem(terrainId))
            backdrop = terrain->BackdropName;
    DrawPicture(painter, backdrop, "Backdrop", false);
}

QImage RenderBattle(const TPlayerCommand& command)
{
    const TZynMonGroupItem* group = DBMonGroup->TCatalogOf<TZynMonGroupItem>::FindItem(command.GroupId);
    if (!group)
        throw Exception("Le groupe de monstres " + std::to_string(command.GroupId) + " n'existe pas.");
    QImage image(kPlayerScreenWidth, kPlayerScreenHeight, QImage::Format_RGB32);
    // Black stays wherever no picture covers the screen.
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawBattleBackground(painter, command.TerrainId);
    for (int32_t i = 0; i < group->Members->Count(); ++i) {
        const TZynMonGroupMonsterItem& member = *group->Members->GetItem(i);
        const TZynMonsterItem* monster = DBMonster->TCatalogOf<TZynMonsterItem>::FindItem(member.MonsterId);
        // A member whose monster is not in the database is passed over; the rest of the group is
        // still drawn.
        if (!monster)
            continue;
        const QImage picture = PictureImage(FindMaterialFile(monster->PictureName, "Monster", PictureExtensions), true);
        // Member positions are picture centres: X 160 with a picture 64 wide starts at 128. Later
        // members cover earlier ones.
        if (!picture.isNull())
            painter.drawImage(member.X - picture.width() / 2, member.Y - picture.height() / 2, picture);
    }
    return image;
}

}  // namespace

std::optional<TPlayerCommand> ParsePlayerCommand(const std::vector<std::string>& arguments)
{
    TPlayerCommand command;
    if (arguments.empty()) {
        command.ShowTitle = true;  // the game as its players start it
        return command;
    }
    if (arguments.size() == 3 && arguments[0] == "TestPlay") {
        if (ReadChoice(arguments[1], "ShowTitle", "HideTitle", command.ShowTitle) &&
            ReadChoice(arguments[2], "FullScreen", "Window", command.FullScreen))
            return command;
        return std::nullopt;
    }
    // The title word is fixed here and the count must match exactly. A word that cannot be read
    // falls through to the empty result, and the half-filled command is dropped.
    if (arguments.size() == 7 && arguments[0] == "BattleTest" && arguments[1] == "HideTitle") {
        command.Mode = TPlayerMode::BattleTest;
        if (ReadChoice(arguments[2], "FullScreen", "Window", command.FullScreen) &&
            ReadNumber(arguments[3], command.GroupId) && ReadNumber(arguments[4], command.Formation) &&
            ReadNumber(arguments[5], command.Condition) && ReadNumber(arguments[6], command.TerrainId))
            return command;
    }
    return std::nullopt;
}

QImage RenderPlayerScene(const std::string& folder, const TPlayerCommand& command)
{
    // Must come before the loads, since LoadProjectFile and RenderStartMap build paths from it.
    ProjectFolder = folder;
    TZynDataBase database;
    LoadProjectFile("TOV_RT.zyd", [&] { database.LoadFromProject(); });
    return command.Mode == TPlayerMode::TestPlay ? RenderStartMap() : RenderBattle(command);
}

QRect PlayerSceneRect(QSize client)
{
    // The tightest of the three limits wins: a client of 1000 x 600 gives 2, hence 640 x 480 at
    // (180, 60); one of 480 x 480 gives 1.5, hence 480 x 360 at (0, 60).
    const double scale = std::min({2.0, double(client.width()) / kPlayerScreenWidth,
                                   double(client.height()) / kPlayerScreenHeight});
    // At least one pixel each way, so that a client without any size still gives a usable
    // rectangle.
    const QSize shown(std::max(1, static_cast<int>(kPlayerScreenWidth * scale)),
                      std::max(1, static_cast<int>(kPlayerScreenHeight * scale)));
    return QRect(QPoint((client.width() - shown.width()) / 2, (client.height() - shown.height()) / 2), shown);
}

QSize PlayerWindowSize(QSize available)
{
    // The frame is not known before the window manager puts it on: room for a title bar and borders.
    constexpr int kFrameWidth = 8, kFrameHeight = 40;
    // A free area of 488 x 400 leaves 480 x 360 inside the frame, which gives scale 1.5 and a
    // client of 480 x 360.
    return PlayerSceneRect(available - QSize(kFrameWidth, kFrameHeight)).size();
}
