#!/usr/bin/env python3
"""Writes the spreadsheets of a made-up rugby union club: ten seasons of players, matches and
scorecards, the same bytes every run.

    make_club.py FOLDER             players.csv, matches.csv, scorecards.csv of Riverside RUFC
    make_club.py FOLDER --largest   the most the database format holds: 32767 players, 32767
                                    matches and a scorecard for each side of every match

The club's files are UTF-8 and need no quoting (no cell holds a comma), so a test can read
them back with a plain split and build the same data by another road.
"""
import os
import random
import sys

CLUB = "Riverside"
OPPONENTS = ["Eastwood", "Northbridge", "Hillcrest", "Southport", "Westfield", "Kingsford",
             "Oakdale", "Baywater", "Greenvale"]
GRADES = [("First Grade", "Firsts"), ("Reserve Grade", "Reserves")]
SEASONS = range(2015, 2025)
ROUNDS = 20
PER_SIDE = 17  # a new union database's players per team
POINTS = (5, 2, 3, 3)  # try, conversion, penalty goal, drop goal in a new union database
POSITIONS = ["Loosehead Prop", "Hooker", "Tighthead Prop", "Lock", "Flanker", "Number 8",
             "Scrum Half", "Fly Half", "Centre", "Winger", "Fullback"]
FIRST = ["James", "Tom", "Sam", "Ben", "Jack", "Liam", "Noah", "Oliver", "Harry", "Charlie",
         "George", "Josh", "Luke", "Matt", "Ryan", "Dan", "Will", "Alex", "Nathan", "Ethan",
         "T\u0101ne", "M\u0101ui", "Wiremu", "Hemi", "Sione", "Tevita", "Jos\u00e9", "S\u00f8ren",
         "Zo\u00eb", "Niamh"]
LAST = ["Smith", "Brown", "Wilson", "Taylor", "Walker", "Harris", "Clarke", "Lewis", "Young",
        "King", "Wright", "Hill", "Green", "Baker", "Hall", "Turner", "Parker", "Cooper",
        "Ng\u0101ta", "Te Whare", "P\u014dmare", "Fifita", "Taufa", "N\u00fa\u00f1ez",
        "M\u00fcller", "O'Brien", "McKenzie", "Fitzgerald-Hughes", "Br\u00f6nte", "Ward"]
REFEREES = ["P Gray", "K Owens", "M Jones", "A Barnes", "L Pearce", "W Barnes", "J Garces"]


def write(folder, name, header, rows):
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as out:
        out.write(",".join(header) + "\r\n")
        for row in rows:
            out.write(",".join(str(cell) for cell in row) + "\r\n")


def date_text(season, round_number, grade_index):
    # Firsts on Saturdays from the middle of March, a week apart; reserves on the Sunday.
    import datetime
    start = datetime.date(season, 3, 14)
    start += datetime.timedelta(days=(5 - start.weekday()) % 7)
    day = start + datetime.timedelta(days=7 * (round_number - 1) + grade_index)
    return day.strftime("%d/%m/%Y")


def make_players(rng):
    players = []
    used = set()
    while len(players) < 150:
        first, last = rng.choice(FIRST), rng.choice(LAST)
        # As the player editor makes a report name: cut to 18 characters.
        report = (first[0] + " " + last)[:18]
        if report in used:
            continue
        used.add(report)
        start = rng.choice(list(SEASONS)[:8])
        end = min(max(SEASONS), start + rng.randint(2, 9))
        born = rng.randint(start - 33, start - 18)
        history = start == min(SEASONS) and rng.random() < 0.4
        players.append({
            "last": last, "first": first, "report": report,
            # A few rows leave the report name for the import to make, as the editor would.
            "given": "" if rng.random() < 0.15 else report,
            "dob": "" if rng.random() < 0.1 else
                   "%02d/%02d/%d" % (rng.randint(1, 28), rng.randint(1, 12), born),
            "position": rng.choice(POSITIONS),
            "rating": rng.randint(1, 5),
            "active": "yes" if end == max(SEASONS) else "no",
            "hist": [rng.randint(5, 80), rng.randint(0, 20), rng.randint(0, 30), rng.randint(0, 20),
                     rng.randint(0, 60), rng.randint(0, 3)] if history else [0] * 6,
            "start": start, "end": end, "kicker": rng.random() < 0.12,
        })
    return players


def side_lines(rng, side_players):
    """Each player's tries, then one goal kicker's conversions (no more than the side's tries),
    penalty goals, drop goals and kick attempts."""
    lines = [[rng.choices([0, 1, 2, 3], [70, 22, 6, 2])[0], 0, 0, 0, 0] for _ in side_players]
    kickers = [i for i, p in enumerate(side_players) if p["kicker"]] or [0]
    kicker = lines[kickers[0]]
    tries = sum(line[0] for line in lines)
    kicker[1] = rng.randint(0, tries)
    kicker[2] = rng.randint(0, 4)
    kicker[3] = rng.choices([0, 1], [92, 8])[0]
    kicker[4] = kicker[1] + kicker[2] + kicker[3] + rng.randint(0, 3)
    return lines


def club_files(folder):
    rng = random.Random(20250103)
    players = make_players(rng)
    write(folder, "players.csv",
          ["Surname", "First Name", "Report Name", "DOB", "Club", "Position", "Rating", "Active",
           "hist_matches", "hist_tries", "hist_conversions", "hist_penalties", "hist_attempts",
           "hist_field_goals"],
          [[p["last"], p["first"], p["given"], p["dob"], CLUB, p["position"], p["rating"],
            p["active"]] + p["hist"] for p in players])
    matches, cards = [], []
    for season in SEASONS:
        squad = [p for p in players if p["start"] <= season <= p["end"]]
        for grade_index, (grade, suffix) in enumerate(GRADES):
            for round_number in range(1, ROUNDS + 1):
                opponent = OPPONENTS[(round_number + season) % len(OPPONENTS)]
                ours, theirs = CLUB + " " + suffix, opponent + " " + suffix
                home_game = (round_number + season) % 2 == 0
                home, away = (ours, theirs) if home_game else (theirs, ours)
                ground = (CLUB if home_game else opponent) + " Park"
                date = date_text(season, round_number, grade_index)
                side = "home" if home_game else "away"
                points = 0
                side_players = rng.sample(squad, PER_SIDE)
                for player, line in zip(side_players, side_lines(rng, side_players)):
                    points += sum(n * v for n, v in zip(line[:4], POINTS))
                    cards.append([date, home, away, side, player["report"]] + line)
                other = rng.choice([0, 3, 7, 10, 12, 13, 15, 17, 19, 20, 22, 24, 27, 31, 34])
                home_points, away_points = (points, other) if home_game else (other, points)
                result = "" if rng.random() < 0.5 else (
                    "home" if home_points > away_points else
                    "away" if away_points > home_points else "draw")
                comment = "" if rng.random() < 0.9 else rng.choice(
                    ["Played in heavy rain", "Club day", "Season opener", "Golden point"])
                home_club, away_club = (CLUB, opponent) if home_game else (opponent, CLUB)
                matches.append([date, "R%d" % round_number, grade, ground, home, away, home_club,
                                away_club, home_points, away_points, result,
                                rng.choice(REFEREES), comment])
    write(folder, "matches.csv",
          ["Date", "Round", "Grade", "Venue", "Home Team", "Away Team", "Home Club", "Away Club",
           "Home Points", "Away Points", "Result", "Referee", "Comment"], matches)
    write(folder, "scorecards.csv",
          ["Date", "Home Team", "Away Team", "Side", "Player", "Tries", "Conversions",
           "Penalty Goals", "Drop Goals", "Kick Attempts"], cards)


def largest_files(folder):
    """Every table the import fills at the most the format holds."""
    most = 32767
    teams = ["Team %03d" % n for n in range(1, 257)]
    write(folder, "players.csv", ["last_name", "first_name", "report_name", "club", "rating"],
          [["Player%05d" % n, "Given", "P%05d" % n, teams[n % 256], 1 + n % 5]
           for n in range(most)])
    rows, cards = [], []
    for n in range(most):
        day, rest = 1 + n % 28, n // 28
        month, year = 1 + rest % 12, 1900 + rest // 12
        date = "%02d/%02d/%d" % (day, month, year)
        home, away = teams[n % 256], teams[(n * 7 + 1) % 256]
        if home == away:
            away = teams[(n + 1) % 256]
        rows.append([date, home, away, home, away, n % 40, (n * 3) % 40])
        for side in ("home", "away"):
            for k in range(PER_SIDE):
                cards.append([date, home, away, side, "P%05d" % ((n * 34 + k * 2 + (side == "away")) % most),
                              k % 3, k % 2, 0, 0, k % 4])
    write(folder, "matches.csv",
          ["date", "home_team", "away_team", "home_club", "away_club", "home_points",
           "away_points"], rows)
    write(folder, "scorecards.csv",
          ["date", "home_team", "away_team", "side", "player", "tries", "conversions",
           "penalty_goals", "drop_goals", "kick_attempts"], cards)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--largest"):
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    (largest_files if len(sys.argv) == 3 else club_files)(sys.argv[1])
