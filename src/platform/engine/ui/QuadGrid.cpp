/*
 * Turns a sprite and a local rectangle into lists of edges, and those into textured quads on the
 * screen. Simple fills two edges per axis and Sliced four; both flip the picture by reversing
 * texture edges, so positions still run left to right and bottom to top. Append relies on that
 * order when it pairs neighbouring edges into cells.
 */
#include "platform/engine/ui/QuadGrid.h"

#include "platform/engine/render/ScreenMapping.h"
#include "platform/engine/objects/Transform.h"

#include <utility>

namespace engine {

QuadGrid QuadGrid::Simple(const LocalRect& rect, const Sprite* sprite, bool flipX, bool flipY)
{
    QuadGrid grid;
    grid.xs[0] = rect.left;
    grid.xs[1] = rect.left + rect.width;
    grid.ys[0] = rect.bottom;
    grid.ys[1] = rect.bottom + rect.height;
    if (sprite) {
        grid.us[0] = sprite->x;
        grid.us[1] = sprite->x + sprite->width;
        // v counts from the top while ys runs upwards, so the bottom edge takes the larger v.
        grid.vs[0] = sprite->y + sprite->height;
        grid.vs[1] = sprite->y;
    }
    if (flipX)
        std::swap(grid.us[0], grid.us[1]);
    if (flipY)
        std::swap(grid.vs[0], grid.vs[1]);
    return grid;
}

QuadGrid QuadGrid::Sliced(const LocalRect& rect, const Sprite& sprite, float unitsPerPixel, bool flipX, bool flipY)
{
    const float left = sprite.borderLeft, right = sprite.borderRight;
    const float bottom = sprite.borderBottom, top = sprite.borderTop;
    if (left <= 0 && right <= 0 && bottom <= 0 && top <= 0)
        return Simple(rect, &sprite, flipX, flipY);

    // Mirrored, the right border of the picture is drawn on the left side.
    float drawnLeft = (flipX ? right : left) * unitsPerPixel;
    float drawnRight = (flipX ? left : right) * unitsPerPixel;
    float drawnBottom = (flipY ? top : bottom) * unitsPerPixel;
    float drawnTop = (flipY ? bottom : top) * unitsPerPixel;
    // Borders too wide for the rectangle shrink in proportion and leave the middle column no
    // width: 30 and 10 across a width of 20 become 15 and 5. Requiring a positive sum prevents a
    // division by zero when the width is negative.
    if (const float across = drawnLeft + drawnRight; across > rect.width && across > 0) {
        drawnLeft *= rect.width / across;
        drawnRight *= rect.width / across;
    }
    if (const float down = drawnBottom + drawnTop; down > rect.height && down > 0) {
        drawnBottom *= rect.height / down;
        drawnTop *= rect.height / down;
    }

    QuadGrid grid;
    grid.columns = 3;
    grid.rows = 3;
    const float r = rect.left + rect.width;
    const float t = rect.bottom + rect.height;
    const float xs[] = {rect.left, rect.left + drawnLeft, r - drawnRight, r};
    const float ys[] = {rect.bottom, rect.bottom + drawnBottom, t - drawnTop, t};
    const float u0 = sprite.x, u1 = sprite.x + sprite.width;
    const float vTop = sprite.y, vBottom = sprite.y + sprite.height;
    // Texture edges use the borders in sprite pixels, not the drawn sizes, so a squeezed border
    // still shows its whole strip.
    const float us[] = {u0, u0 + left, u1 - right, u1};
    const float vs[] = {vBottom, vBottom - bottom, vTop + top, vTop};
    for (int i = 0; i < maxEdges; ++i) {
        grid.xs[i] = xs[i];
        grid.ys[i] = ys[i];
        // Flipped, us runs u1, u1 - right, u0 + left, u0. The first column then shows the right
        // border, which is also where drawnLeft took its size from.
        grid.us[i] = flipX ? us[maxEdges - 1 - i] : us[i];
        grid.vs[i] = flipY ? vs[maxEdges - 1 - i] : vs[i];
    }
    return grid;
}

void QuadGrid::Append(DrawList& frame, const DrawCommand& style, const Transform& transform,
    const ScreenMapping& mapping) const
{
    // Each grid point is placed once, then shared by the cells around it.
    Vector2 points[maxEdges][maxEdges];
    // The bounds are inclusive because a grid has one more edge than cells in each direction.
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
            points[row][column] = mapping.ToScreen(transform.TransformPoint(Vector3(xs[column], ys[row], 0)));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            DrawCommand& quad = frame.commands.emplace_back(style);
            quad.kind = DrawCommand::Kind::Quad;
            quad.corners[0] = points[row][column];
            quad.corners[1] = points[row][column + 1];
            quad.corners[2] = points[row + 1][column + 1];
            quad.corners[3] = points[row + 1][column];
            quad.u0 = us[column];
            quad.u1 = us[column + 1];
            // vs starts at the bottom of the picture, so v0, the upper side of the cell, comes
            // from the next row's edge.
            quad.v0 = vs[row + 1];
            quad.v1 = vs[row];
        }
}

}
