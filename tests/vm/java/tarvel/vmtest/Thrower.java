package tarvel.vmtest;

/** A main that throws after reporting that it ran. */
public class Thrower {
  public static void main(String[] args) {
    Report.write("thrower ran\n");
    throw new IllegalStateException("thrown on purpose");
  }
}
