// Builds the help pages and the tutorial of Korvane from their sources:
//   korvane_docs help TOPICS OUTDIR     one page per topic plus index.html
//   korvane_docs tutorial HTML OUT.pdf [PICTURES]
//                                       the tutorial as an A4 PDF; its
//                                       pictures are looked up in PICTURES
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

#include <cstdio>

namespace {

// `number` names the page file topicN.html; `body` is kept as raw HTML.
struct Topic {
    int number = 0;
    QString title;
    QString body;
};

struct Section {
    QString title;
    QList<Topic> topics;
};

// Shared by the help pages and, as the default style sheet, by the tutorial.
const char* const kStyle =
    "body { font-family: sans-serif; margin: 12px; }"
    "h1 { color: #000080; font-size: 18pt; }"
    "h2 { color: #000080; font-size: 13pt; margin-top: 14px; }"
    "p.nav { font-size: 9pt; }";

QString Page(const QString& title, const QString& body)
{
    // All three parts are filled in one pass, so a % in a title or body is not read as a
    // placeholder. Only the title is escaped, because the body is already HTML.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>%2</style></head><body>\n%3\n</body></html>\n")
        .arg(title.toHtmlEscaped(), QString::fromLatin1(kStyle), body);
}

bool Write(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "korvane_docs: cannot write %s\n", qPrintable(path));
        return false;
    }
    file.write(text.toUtf8());
    return true;
}

// Source format: "=== Section" starts a section of the contents, "== N | Title"
// a topic; the lines after a topic heading are its HTML body.
int BuildHelp(const QString& source, const QString& outDir)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "korvane_docs: cannot read %s\n", qPrintable(source));
        return 1;
    }
    QList<Section> sections;
    Topic* current = nullptr;
    // A line such as "== 12 | Magnets" gives topic 12 with the title "Magnets".
    static const QRegularExpression topicLine(QStringLiteral("^== (\\d+) \\| (.+)$"));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("=== "))) {
            sections.append(Section{line.mid(4).trimmed(), {}});
            // Clearing `current` drops any lines between a section heading and its first topic.
            current = nullptr;
        } else if (const auto match = topicLine.match(line); match.hasMatch()) {
            // A topic that comes before any section heading goes under a section named Korvane.
            if (sections.isEmpty())
                sections.append(Section{QStringLiteral("Korvane"), {}});
            sections.last().topics.append(Topic{match.captured(1).toInt(), match.captured(2).trimmed(), {}});
            // The pointer is used only until the next heading, which reassigns or clears it before
            // any later append.
            current = &sections.last().topics.last();
        } else if (current && !line.startsWith(QLatin1Char('#'))) {
            current->body += line + QLatin1Char('\n');
        }
    }
    QDir().mkpath(outDir);
    QString contents = QStringLiteral("<h1>Korvane Help: Contents</h1>\n");
    for (const Section& section : sections) {
        contents += QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(section.title.toHtmlEscaped());
        for (const Topic& topic : section.topics) {
            contents += QStringLiteral("<li><a href=\"topic%1.html\">%2</a></li>\n")
                            .arg(topic.number)
                            .arg(topic.title.toHtmlEscaped());
            const QString body = QStringLiteral("<p class=\"nav\"><a href=\"index.html\">Contents</a> &gt; %1</p>\n"
                                                "<h1>%2</h1>\n%3")
                                     .arg(section.title.toHtmlEscaped(), topic.title.toHtmlEscaped(), topic.body);
            // Two topics with the same number write the same file, and the later one wins, while
            // the contents page links to that file twice.
            if (!Write(outDir + QStringLiteral("/topic%1.html").arg(topic.number), Page(topic.title, body)))
                return 1;
        }
        contents += QStringLiteral("</ul>\n");
    }
    return Write(outDir + QStringLiteral("/index.html"), Page(QStringLiteral("Korvane Help"), contents)) ? 0 : 1;
}

int BuildTutorial(const QString& source, const QString& out, const QString& pictures)
{
    QFile file(source);
    // Read as bytes here and decoded as UTF-8 below.
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "korvane_docs: cannot read %s\n", qPrintable(source));
        return 1;
    }
    QDir().mkpath(QFileInfo(out).path());
    QTextDocument document;
    document.setDefaultStyleSheet(QString::fromLatin1(kStyle));
    if (!pictures.isEmpty())
        document.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(pictures + QLatin1Char('/')).toString());
    // The default style sheet is set beforehand because it applies only to HTML set after it.
    document.setHtml(QString::fromUtf8(file.readAll()));
    QPdfWriter writer(out);
    writer.setTitle(QStringLiteral("Korvane tutorial"));
    writer.setCreator(QStringLiteral("Korvane"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    document.print(&writer);
    // print reports no failure, so a non-empty output file is taken as success.
    return QFileInfo(out).size() > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // A GUI application is needed for the fonts and painting that laying out and printing the
    // document use.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program name, so four entries mean the mode and two paths.
    if (args.size() == 4 && args[1] == QLatin1String("help"))
        return BuildHelp(args[2], args[3]);
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("tutorial"))
        return BuildTutorial(args[2], args[3], args.value(4));
    std::fprintf(stderr, "usage: korvane_docs help TOPICS OUTDIR | tutorial HTML OUT.pdf [PICTURES]\n");
    // Exit code 2 marks wrong usage, kept apart from 1, which marks read and write failures.
    return 2;
}
