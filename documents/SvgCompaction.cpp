/*
 * Shrinks the path data of an SVG. Each d attribute inside a <path> tag is rewritten as relative
 * steps when it holds only M, L and C commands through whole-numbered points; otherwise it is
 * copied unchanged. CompactSvgPaths finds each attribute and checks its tag. RelativePathData
 * splits the data on spaces, reads each "x,y" point and writes its offset from the current point.
 */
#include "SvgCompaction.h"


#include <optional>
#include <vector>

namespace korvane {

namespace {

struct Point {
    long long x = 0, y = 0;
};

std::optional<long long> WholeNumber(QByteArrayView text)
{
    // At most 12 characters keeps the value far inside long long, so the running sum cannot
    // overflow. A lone '-' or any non-digit gives nothing.
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    qsizetype i = text.front() == '-' ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return text.front() == '-' ? -value : value;
}

std::optional<Point> ParsePoint(QByteArrayView text)
{
    qsizetype comma = 0;
    while (comma < text.size() && text[comma] != ',')
        ++comma;
    // Without a comma the text is not a point.
    if (comma == text.size())
        return std::nullopt;
    const auto x = WholeNumber(text.first(comma));
    const auto y = WholeNumber(text.sliced(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Point{*x, *y};
}

void AppendStep(QByteArray& out, const Point& from, const Point& to)
{
    out += QByteArray::number(to.x - from.x);
    out += ',';
    out += QByteArray::number(to.y - from.y);
}

// The path data in relative steps, or nothing when any of it is not
// moves, lines and curves through whole-numbered points.
std::optional<QByteArray> RelativePathData(QByteArrayView data)
{
    QByteArray out;
    out.reserve(data.size() / 2);
    Point at;
    bool first = true;
    char command = 0;
    std::vector<Point> curve;
    std::vector<QByteArrayView> tokens;
    for (qsizetype i = 0; i < data.size();) {
        qsizetype j = i;
        while (j < data.size() && data[j] != ' ')
            ++j;
        // Two spaces in a row give an empty run, which yields no token.
        if (j > i)
            tokens.push_back(data.sliced(i, j - i));
        i = j + 1;
    }
    for (const QByteArrayView token : tokens) {
        QByteArrayView coordinates = token;
        // A command letter prefixes the first point of its group. A bare token is accepted only to
        // continue a curve, as in "C1,2 3,4 5,6". A new letter before the curve has all three
        // points gives nothing.
        if (token.front() == 'M' || token.front() == 'L' || token.front() == 'C') {
            if (command == 'C' && !curve.empty())
                return std::nullopt;
            command = token.front();
            coordinates = token.sliced(1);
        } else if (command != 'C' || curve.empty()) {
            return std::nullopt;
        }
        const std::optional<Point> point = ParsePoint(coordinates);
        if (!point)
            return std::nullopt;
        if (command == 'M') {
            // Only the first move stays absolute. Later moves become 'm' offsets from the current
            // point.
            if (first) {
                out += 'M';
                out += QByteArray::number(point->x) + ',' + QByteArray::number(point->y);
            } else {
                out += 'm';
                AppendStep(out, at, *point);
            }
            at = *point;
        } else if (first) {
            return std::nullopt; // a path starts with a move
        } else if (command == 'L') {
            // From (10,5), a line to (30,5) writes "h20" and a line to (10,9) writes "v4". A line
            // to the same point falls through to "l0,0".
            if (point->y == at.y && point->x != at.x)
                out += 'h' + QByteArray::number(point->x - at.x);
            else if (point->x == at.x && point->y != at.y)
                out += 'v' + QByteArray::number(point->y - at.y);
            else {
                out += 'l';
                AppendStep(out, at, *point);
            }
            at = *point;
        } else {
            curve.push_back(*point);
            // All three points are offsets from the curve's start, the current point before it.
            // That point moves to the end point only after the curve is written.
            if (curve.size() == 3) {
                out += 'c';
                AppendStep(out, at, curve[0]);
                out += ' ';
                AppendStep(out, at, curve[1]);
                out += ' ';
                AppendStep(out, at, curve[2]);
                at = curve[2];
                curve.clear();
            }
        }
        first = false;
    }
    // A curve cut short by the end of the data makes the whole path unusable.
    if (!curve.empty())
        return std::nullopt;
    return out;
}

} // namespace

QByteArray CompactSvgPaths(const QByteArray& svg)
{
    static const QByteArray kOpen(" d=\"");
    QByteArray out;
    out.reserve(svg.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = svg.indexOf(kOpen, from);
        if (open < 0)
            break;
        const qsizetype begin = open + kOpen.size();
        const qsizetype end = svg.indexOf('"', begin);
        if (end < 0)
            break;
        // Only a path's own attribute: a title may spell out anything.
        const qsizetype tag = svg.lastIndexOf('<', open);
        // The nearest '<' before the attribute must open a path tag, with no '>' between that '<'
        // and the attribute. Otherwise, the text up to the opening quote is copied and the search
        // resumes there.
        if (tag < 0 || !QByteArrayView(svg).sliced(tag).startsWith("<path ") ||
            svg.lastIndexOf('>', open) > tag) {
            out += QByteArrayView(svg).sliced(from, begin - from);
            from = begin;
            continue;
        }
        out += QByteArrayView(svg).sliced(from, begin - from);
        const QByteArrayView data = QByteArrayView(svg).sliced(begin, end - begin);
        if (const std::optional<QByteArray> relative = RelativePathData(data))
            out += *relative;
        else
            out += data;
        // The closing quote is left for the next copy.
        from = end;
    }
    out += QByteArrayView(svg).sliced(from);
    return out;
}

} // namespace korvane
