// ath --report: the printed analysis of a day written to a PDF file, with the stored settings and no
// window.
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "analysis/printed_analysis.h"
#include "app/day_analysis_report.h"
#include "cli/batch_modes.h"
#include "cli/cli_support.h"
#include "gui/printing.h"
#include "platform/profile_file.h"
#include "settings/nutrient_selection.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace mw::cli {
namespace {

// The locale that decides the paper: LC_ALL, else LC_PAPER, else LANG, as the C library takes them.
std::string PaperLocale() {
  for (const char *name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char *value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

// Letter where the United States and Canada use it, A4 everywhere else.
bool UsesLetter(std::string_view locale) {
  return locale.find("_US") != std::string_view::npos || locale.find("_CA") != std::string_view::npos;
}

std::string AbsolutePath(const std::string &path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

}  // namespace

int RunReport(int &argc, char **argv, const CommandLine &cl) {
  CSettingsStore store(cl.settingsFile.empty() ? DefaultSettingsPath() : cl.settingsFile);

  const BatchFoods batchFoods;
  const CFoodDatabase &foods = batchFoods.Foods();

  const std::string &dayFile = cl.files.front();
  Result<CAthDoc> doc = LoadDayDocument(dayFile);
  if (!doc) {
    ReportFileError(dayFile, doc.error());
    return kExitFileFailed;
  }
  doc->SetPathName(AbsolutePath(dayFile));

  // Fonts and the PDF writer need the GUI library, not a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const bool letter = UsesLetter(PaperLocale());
  const QString out = QString::fromStdString(cl.pdfFile);
  // The report goes to a temporary file beside OUT and replaces it only when complete.
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly)) {
    ReportError(cl.pdfFile + ": cannot write: " + file.errorString().toStdString());
    return kExitFileFailed;
  }
  int pages = -1;
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setTitle(QString::fromStdString(doc->Title()));
    writer.setCreator(QStringLiteral("Mealwright"));

    SettingsValues values;
    values.SetFatWarningLevel(static_cast<std::int16_t>(ReadSetting(store, settings::kFatWarningPercent)));
    CNutrientSelection selection;
    CPrintFont font;
    CPrintedAnalysis report(*doc, foods, TotalsOf(*doc, foods));
    pages = gui::RenderReport(writer, report, ReportJobContext{store, values, selection, font});
  }
  if (pages < 0 || !file.commit()) {
    ReportError(cl.pdfFile + ": cannot write: " + file.errorString().toStdString());
    return kExitFileFailed;
  }
  std::printf("%s: %d %s on %s paper\n", cl.pdfFile.c_str(), pages, pages == 1 ? "page" : "pages",
              letter ? "Letter" : "A4");
  return kExitDone;
}

}  // namespace mw::cli
