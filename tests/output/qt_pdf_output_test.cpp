// What the outline's and the author's incremental update (output/pdf_outline.cpp) take
// for granted of the PDF files Qt writes, checked on Qt's own output. Each check names
// its assumption, so that a Qt version that writes otherwise says which one no longer
// holds, before a writer's compile is refused for it.

#include "output/pdf_outline.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace qn {
namespace {

void NeedGui()
{
    static int argc = 1;
    static char name[] = "qt_pdf_output_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// A PDF of `pages` pages with text, made as the manuscript's is: whole-page layout, a
// title and a creator.
std::string QtPdf(const QPageSize& size, int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        writer.setTitle("Harbour Lights");
        writer.setCreator("Quillnest");
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            painter.drawText(300, 300, QString("Chapter %1 — Ünïcode").arg(page + 1));
        }
    }
    return buffer.data().toStdString();
}

std::size_t Count(const std::string& text, const std::regex& pattern)
{
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(QtPdfOutputTest, QtWritesTheFileTheIncrementalUpdatesRead)
{
    NeedGui();
    for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::A5}) {
        const QPageSize size(id);
        const int pages = 4;
        const std::string pdf = QtPdf(size, pages);
        SCOPED_TRACE(size.name().toStdString());

        EXPECT_EQ(pdf.rfind("%PDF-1.", 0), 0u) << "a PDF file";
        EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(%%EOF\s*$)"))) << "the file ends with %%EOF";
        EXPECT_EQ(Count(pdf, std::regex("startxref")), 1u) << "one cross-reference section: no update yet";
        std::smatch startxref;
        ASSERT_TRUE(std::regex_search(pdf, startxref, std::regex(R"(startxref\s+(\d+)\s+%%EOF)")));
        const std::size_t xref = std::stoul(startxref[1]);
        EXPECT_EQ(pdf.compare(xref, 4, "xref"), 0) << "a classic cross-reference table, no stream";
        // Every entry of the table 20 bytes long, as the reader steps through them.
        const std::string table = pdf.substr(xref, pdf.find("trailer", xref) - xref);
        std::smatch header;
        ASSERT_TRUE(std::regex_search(table, header, std::regex(R"(^xref\r?\n0 (\d+)\r?\n)")));
        const std::size_t entries = std::stoul(header[1]);
        EXPECT_EQ(table.size() - header.length(0), entries * 20) << "one section, 20-byte entries";
        EXPECT_EQ(Count(table, std::regex(R"(\d{10} \d{5} [nf][ \r]?\n)")), entries) << "20-byte entries";

        for (const char* absent : {"/XRefStm", "/ObjStm", "/Type /XRef", "/Encrypt", "/Prev", "/Outlines",
                                   "/PageMode", "/Author"})
            EXPECT_EQ(pdf.find(absent), std::string::npos) << absent << " is not in the file";
        EXPECT_EQ(Count(pdf, std::regex(R"(\n\d+ [1-9]\d* obj\b)")), 0u) << "every object of generation 0";

        const std::string trailer = pdf.substr(pdf.find("trailer", xref));
        for (const char* key : {R"(/Size \d+)", R"(/Root \d+ 0 R)", R"(/Info \d+ 0 R)"})
            EXPECT_TRUE(std::regex_search(trailer, std::regex(key))) << "the trailer has " << key;
        EXPECT_EQ(Count(pdf, std::regex(R"(/Type /Catalog\b)")), 1u) << "one catalog";

        // A flat page tree: one /Pages whose kids are the pages themselves, each of the
        // page's own height, where a bookmark opens it at the top.
        EXPECT_EQ(Count(pdf, std::regex(R"(/Type /Pages\b)")), 1u) << "one page tree node";
        EXPECT_EQ(Count(pdf, std::regex(R"(/Type /Page\b)")), static_cast<std::size_t>(pages));
        std::smatch kids;
        ASSERT_TRUE(std::regex_search(pdf, kids, std::regex(R"(/Kids\s*\[([^\]]*)\])")));
        EXPECT_EQ(Count(kids[1].str(), std::regex(R"(\d+ 0 R)")), static_cast<std::size_t>(pages));
        const std::regex mediaBox(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])");
        EXPECT_EQ(Count(pdf, mediaBox), static_cast<std::size_t>(pages));
        const double height = size.size(QPageSize::Point).height();
        for (auto box = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox); box != std::sregex_iterator(); ++box)
            EXPECT_NEAR(std::stod((*box)[2]), height, 0.01) << "the page's height in points";

        std::vector<PdfBookmark> bookmarks;
        for (int page = 0; page < pages; ++page) bookmarks.push_back({"Chapter", page});
        EXPECT_NO_THROW(AddPdfAuthor(AddPdfOutline(pdf, bookmarks, height), "Ann"));
    }
}

}  // namespace
}  // namespace qn
