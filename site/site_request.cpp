/*
 * Translates the statistics window's ticked boxes, chart length and filters into the request a
 * site generation works from.
 */
#include "site/site_request.h"

namespace ovalbook {

SiteRequest siteRequestOf(const StatisticsForm& form, std::string destination) {
  auto ticked = [&](CheckId id) { return form.check(id).ticked; };
  // headerFile and markupComment stay unset here, so a caller with the user's permission has to
  // fill them in afterwards.
  SiteRequest request;
  request.report = form.request();
  request.pages.players = ticked(CheckId::WebPlayers);
  request.pages.matches = ticked(CheckId::WebMatches);
  request.pages.ladder = ticked(CheckId::WebLadder);
  request.pages.points = ticked(CheckId::WebIndividualPoints);
  request.pages.barCharts = ticked(CheckId::WebBarCharts);
  request.pages.pieCharts = ticked(CheckId::WebPieCharts);
  request.pages.youngest = ticked(CheckId::WebYoungestPlayers);
  request.pages.perGrade = ticked(CheckId::WebPagePerGrade);
  // The clubs' debut lists are lists of players: they come with the players' pages.
  request.pages.debutOrder = request.pages.players;
  request.pages.datesOfBirth = ticked(CheckId::WebDatesOfBirth);
  // The text goes on as typed, without being parsed or checked here.
  request.chartLengthText = form.textBox(TextBoxId::ChartLength).text;
  request.destination = std::move(destination);
  return request;
}

}  // namespace ovalbook
