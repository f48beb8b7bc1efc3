"""What the screen shows, from a screenshot of the X server: colours, and where there is ink."""

import re
import subprocess


class Screenshot:
    """The whole X screen once, as the eye sees it: pixels to count ink and colours in."""

    def __init__(self, env):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env, capture_output=True,
                              check=True, timeout=20).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def region(self, x, y, width, height):
        """The rectangle's pixels, row by row: equal when it shows the same in two screenshots."""
        return tuple(self.pixels[3 * (row * self.width + x):3 * (row * self.width + x + width)]
                     for row in range(y, y + height))

    def text_rows(self, x, y, width, height):
        """Rows of text in the rectangle, as the eye counts them: runs of pixel rows with ink in them."""
        background = self.main_colour(x, y, width, height)
        rows, inked_before = 0, False
        for row in range(y, y + height):
            inked = any(sum(abs(a - b) for a, b in zip(self.pixel(column, row), background)) > 150
                        for column in range(x, x + width))
            rows += inked and not inked_before
            inked_before = inked
        return rows

    def inked_columns(self, x, y, width, height):
        """Columns of pixels in the rectangle with ink in them: a caret has one or two, a text more."""
        background = self.main_colour(x, y, width, height)
        return sum(any(sum(abs(a - b) for a, b in zip(self.pixel(column, row), background)) > 150
                       for row in range(y, y + height))
                   for column in range(x, x + width))

    def main_colour(self, x, y, width, height):
        """The colour of most pixels in the rectangle: a field's background, not its text."""
        counts = {}
        for row in range(y, y + height):
            for column in range(x, x + width):
                colour = self.pixel(column, row)
                counts[colour] = counts.get(colour, 0) + 1
        return max(counts, key=counts.get)
