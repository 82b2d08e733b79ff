/*
 * Turns a printer's byte stream into a PDF in two passes. LayOut interprets the control strings
 * and records where each printable byte lands, sheet by sheet; RenderPdfPrintout then draws these
 * cells with cairo on a fixed grid. As each character is placed by its own column, rounding in the
 * font's advances cannot add up along a line. Cairo delivers the document through a callback into
 * a string, which is complete only once the surface is finished.
 */
#include "framework/pdf_printout.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/cp437.h"

namespace wh {
namespace {

// A4 in points, with a 10 mm margin all round.
constexpr double kSheetWidth = 595.2756;
constexpr double kSheetHeight = 841.8898;
constexpr double kMargin = 28.3465;
constexpr int kColumns = 80;
constexpr const char* kFontFamily = "DejaVu Sans Mono";

// `column` counts normal-width columns from 0; a wide cell covers its own column and the next.
struct Cell {
    int column = 0;
    std::uint8_t character = 0;
    bool wide = false;
};

// Cells stand in print order, not by column, so text printed over a line after a carriage return
// is kept and both characters are drawn.
struct Sheet {
    std::vector<std::vector<Cell>> lines = std::vector<std::vector<Cell>>(kPdfLinesPerSheet);
    bool used = false;  // something was printed or a line was fed
};

// An empty string must not match: the caller would advance by zero bytes and loop for ever.
bool StartsWith(std::string_view text, std::size_t at, std::string_view part) {
    return !part.empty() && text.substr(at, part.size()) == part;
}

// Follows the print head over the stream: where each printable byte lands, sheet by sheet.
std::vector<Sheet> LayOut(std::string_view stream, const PrinterCodes& codes) {
    // There is at least one sheet throughout, so back() is valid and an empty stream gives one
    // blank page.
    std::vector<Sheet> sheets(1);
    int line = 0;
    int column = 0;
    // Enlarged print carries over line ends and new sheets until the off string comes.
    bool wide = false;
    auto newSheet = [&] {
        sheets.emplace_back();
        line = 0;
        column = 0;
    };
    for (std::size_t at = 0; at < stream.size();) {
        // Control strings are matched before single bytes, since printable characters inside them
        // would otherwise be drawn.
        if (StartsWith(stream, at, codes.enlargedOn)) {
            wide = true;
            at += codes.enlargedOn.size();
            continue;
        }
        if (StartsWith(stream, at, codes.enlargedOff)) {
            wide = false;
            at += codes.enlargedOff.size();
            continue;
        }
        if (StartsWith(stream, at, codes.newPage) || stream[at] == '\f') {
            // A new page on a fresh sheet is where the paper already stands.
            if (sheets.back().used) newSheet();
            column = 0;
            at += StartsWith(stream, at, codes.newPage) ? codes.newPage.size() : 1;
            continue;
        }
        const auto byte = static_cast<std::uint8_t>(stream[at++]);
        if (byte == '\r') {
            column = 0;
        } else if (byte == '\n') {
            // A fed line counts as use, so a form feed after a blank line does start a new sheet.
            sheets.back().used = true;
            column = 0;
            // Keeps `line` within 0 to 65, the valid indexes. After 66 full lines the new sheet is
            // still unused, so a form feed that follows adds no empty page.
            if (++line == kPdfLinesPerSheet) newSheet();
        } else if (byte >= 0x20 && byte != 0x7F) {
            sheets.back().lines[line].push_back({column, byte, wide});
            sheets.back().used = true;
            column += wide ? 2 : 1;
        }
    }
    // Drops the unused sheet that a closing form feed leaves behind.
    if (!sheets.back().used && sheets.size() > 1) sheets.pop_back();
    return sheets;
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string RenderPdfPrintout(std::string_view stream, const PrinterCodes& codes) {
    const std::vector<Sheet> sheets = LayOut(stream, codes);
    std::string pdf;
    // `pdf` is declared before the surface so that it outlives it; cairo may still write to it
    // while finishing.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(AppendToString, &pdf, kSheetWidth, kSheetHeight),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);

    const double columnWidth = (kSheetWidth - 2 * kMargin) / kColumns;
    const double lineHeight = (kSheetHeight - 2 * kMargin) / kPdfLinesPerSheet;
    cairo_select_font_face(cr.get(), kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // The font size at which one character advances exactly one column.
    cairo_set_font_size(cr.get(), 10);
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), "M", &extents);
    // In a monospaced font "M" stands for all characters. A column is about 6.73 points wide, so
    // an advance of 6 at size 10 gives a size of about 11.2.
    const double size = 10 * columnWidth / extents.x_advance;
    cairo_matrix_t narrow, doubled;
    cairo_matrix_init_scale(&narrow, size, size);
    cairo_matrix_init_scale(&doubled, 2 * size, size);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);

    for (const Sheet& sheet : sheets) {
        for (int line = 0; line < kPdfLinesPerSheet; ++line) {
            // The baseline lies 0.8 of a line down, leaving room below for descenders: about 37.9
            // points from the top for the first line.
            const double baseline = kMargin + (line + 0.8) * lineHeight;
            for (const Cell& cell : sheet.lines[line]) {
                if (cell.character == ' ') continue;
                cairo_set_font_matrix(cr.get(), cell.wide ? &doubled : &narrow);
                cairo_move_to(cr.get(), kMargin + cell.column * columnWidth, baseline);
                cairo_show_text(cr.get(), std::string(Cp437ToUtf8(cell.character)).c_str());
            }
        }
        cairo_show_page(cr.get());
    }
    cr.reset();
    // Finishing writes the rest of the document, so the status is read afterwards to include
    // errors from that step. The context and the surface must both be gone before cairo's static
    // data is reset, and cairo must let go of its fonts before FcFini.
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    surface.reset();
    // The font caches would otherwise stay for the life of the suite, for a printout now and then.
    cairo_debug_reset_static_data();
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("PDF printout: ") + cairo_status_to_string(status));
    return pdf;
}

}  // namespace wh
