#pragma once

#include "ImageChecks.h"

// An editor on a model of its own, with a surface to draw on and a record of
// what it asked the window for: the editing commands without a window.

#include "display/DrawingSurface.h"
#include "display/ObjectFigures.h"
#include "documents/ModelDocument.h"
#include "editing/Editor.h"
#include "editing/ModelHistory.h"

#include <QImage>

#include <string>
#include <vector>

namespace korvane::testing {

// The values a table holds, in order.
inline std::vector<float> Values(const ModelState& model, ObjectKind kind)
{
    const ObjectTable& table = model.tables[kind];
    return std::vector<float>(table.values.begin(), table.values.begin() + table.count);
}

class RecordingEffects : public EditorEffects {
public:
    RecordingEffects(ModelState& model, ModelHistory& history) : model_(model), history_(history) {}
    void Beep() override { ++beeps; }
    void PictureChanged() override {}
    void ShowPrompt(const std::string& text) override { prompt = text; }
    void ShowReadout(int panel, const std::string& text) override { readouts[panel] = text; }
    void ShowHelpText(int number) override { help = number; }
    void EnterBusyState() override { busy = true; }
    void ReturnToIdle() override { busy = false; }
    void OpenFrame(const FrameRequest& request) override
    {
        frames.push_back(request);
        open = request.frame;
        frameOpen = true;
    }
    void HideDataFrames() override { frameOpen = false; }
    void FocusField(DataField field) override { focused.push_back(field); }
    void ReportNotANumber(DataField, const std::string& text) override { notNumbers.push_back(text); }
    void ShowDescription(const Description& description) override { labels = description; }
    void ChangeModel(const std::string& step, const std::function<void(ModelState&)>& change) override
    {
        history_.Record(model_, step);
        steps.push_back(step);
        change(model_);
    }
    void ModelEdited() override { ++edits; }
    void SelectionClicked() override { history_.MarkChanged(); }

    int beeps = 0;
    std::string prompt;
    std::string readouts[3];
    int help = 0;
    bool busy = false;
    std::vector<FrameRequest> frames;
    DataFrame open = DataFrame::Permeability;
    bool frameOpen = false;
    std::vector<DataField> focused;
    std::vector<std::string> notNumbers;
    Description labels;
    int edits = 0;
    std::vector<std::string> steps;

private:
    ModelState& model_;
    ModelHistory& history_;
};

// S = 510 at N = 50: ten pixels a mesh unit; the mesh bounds are 0 .. 520
// across (the drawing side plus L) and 0 .. 510 down.
struct EditorBench {
    EditorBench()
    {
        InitialiseModelState(model, 50, 510);
        model.geometry.L = 10;
        ComputeGeometryForSide(model.geometry, 510);
        CreateDrawingSurface(surface, model.geometry);
        Redraw();
        history.Reset(model);
    }

    // The model as a full redraw shows it.
    QImage Fresh() const
    {
        DrawingSurface fresh;
        CreateDrawingSurface(fresh, model.geometry);
        RedrawModel(ScreenTarget(fresh, model.geometry), ModelScene{model.grid, model.tables, model.selection});
        return fresh.area.Image();
    }
    void Redraw()
    {
        const DrawTarget target = ScreenTarget(surface, model.geometry);
        ClearDrawingArea(target);
        RedrawModel(target, ModelScene{model.grid, model.tables, model.selection});
        SaveDrawingArea(surface, model.geometry);
    }
    const QImage& Picture() const { return surface.area.Image(); }

    void MoveTo(int x, int y) { editor.Move(x, y); }
    // A click as a user makes it: the pointer arrives, presses and lets go.
    void Click(int x, int y)
    {
        editor.Move(x, y);
        editor.Press(x, y);
        editor.Release(x, y);
    }
    // A rectangle of a kind by its three points, moving between them.
    void Rectangle(Editor::Command command, int x0, int y0, int x1, int y1, int x2, int y2)
    {
        editor.Start(command);
        Click(x0, y0);
        MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
        Click(x1, y1);
        MoveTo((x1 + x2) / 2 + 1, (y1 + y2) / 2 + 1);
        Click(x2, y2);
    }
    // A ring by its centre and a point on each circle.
    void Ring(Editor::Command command, int x, int y, int inner, int outer)
    {
        editor.Start(command);
        Click(x, y);
        MoveTo(x + inner / 2, y);
        Click(x + inner, y);
        MoveTo(x + (inner + outer) / 2, y);
        Click(x + outer, y);
    }

    ModelState model;
    ModelHistory history;
    DrawingSurface surface;
    EditingState editing;
    RecordingEffects effects{model, history};
    Editor editor{editing, model, surface, effects};
};

} // namespace korvane::testing
