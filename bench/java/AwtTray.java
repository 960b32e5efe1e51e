import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.SystemTray;
import java.awt.TrayIcon;
import java.awt.image.BufferedImage;

/**
 * The benchmark's Java tray program: a Java application that puts its own icon in the
 * tray with AWT (XEmbed on X11) and ends at once with status 0 once SystemTray.add has
 * returned; status 2 when AWT finds no tray.
 */
public final class AwtTray {
    private AwtTray() {
    }

    public static void main(String[] args) throws Exception {
        if (!SystemTray.isSupported()) {
            System.exit(2);
        }
        BufferedImage picture = new BufferedImage(32, 32, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = picture.createGraphics();
        g.setColor(new Color(0, 100, 0));
        g.fillRect(0, 0, 32, 32);
        g.dispose();
        SystemTray.getSystemTray().add(new TrayIcon(picture, "AwtTray"));
        System.exit(0);
    }
}
